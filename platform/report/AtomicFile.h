#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace orlan::report {

// A file written beside its final name and put there whole by Commit, so
// that a failed export leaves no half-written file behind (nor harms one
// that was there). Without Commit the temporary file is removed.
class AtomicFile {
public:
    // Raises error 75 when the folder cannot take the file.
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    void Write(std::string_view bytes);
    // For writers that open the file by name themselves: the temporary
    // file is closed here and they write TemporaryPath().
    void CloseForOtherWriter();
    void Commit();

private:
    [[noreturn]] void Fail(const char* what, int error) const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace orlan::report
