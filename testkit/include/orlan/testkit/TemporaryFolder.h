#pragma once

#include <filesystem>
#include <string_view>

namespace orlan::testkit {

// A fresh folder of the test's own (PREFIX-XXXXXX under the parent, the
// system's temporary folder unless told), removed with everything in it when
// the scope ends.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix,
                             const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace orlan::testkit
