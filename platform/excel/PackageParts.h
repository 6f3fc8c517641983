#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// libzip's archive.
struct zip;

namespace orlan::excel::detail {

// The parts of a zip package in the order they were stored: name and bytes.
struct PackageParts {
    std::vector<std::pair<std::string, std::string>> parts;

    // The part's bytes, or null when the package has none of that name.
    const std::string* Find(const std::string& name) const;
    // Replaces the part's bytes, adding it at the end when it is new.
    void Put(const std::string& name, std::string bytes);
};

// Reads every part. A file that is no zip package, is truncated or damaged,
// or holds a part past the size limit raises a RuntimeError naming the file.
PackageParts ReadPackage(const std::filesystem::path& file);

// Writes the parts beside the file and then puts it in place, so that a
// failing write leaves the file as it was. Raises a RuntimeError naming it.
void WritePackage(const std::filesystem::path& file, const PackageParts& package);

// A zip package changed where it lies: parts read, replaced or added, and
// on Commit the package written anew beside it (the parts not touched copied
// as they are stored) and put in its place, so that a failure leaves it as
// it was. Failures raise a RuntimeError naming the file.
class PackageEditor {
public:
    explicit PackageEditor(std::filesystem::path file);
    // Drops whatever was not committed.
    ~PackageEditor();
    PackageEditor(const PackageEditor&) = delete;
    PackageEditor& operator=(const PackageEditor&) = delete;

    // The part's bytes as stored now; nullopt when there is none.
    std::optional<std::string> Read(const std::string& name);
    void Put(const std::string& name, std::string bytes);
    // The part's bytes are the file's, read when the package is committed.
    void PutFile(const std::string& name, const std::filesystem::path& source);
    void Commit();

private:
    [[noreturn]] void Refuse(const std::string& why);

    std::filesystem::path file_;
    ::zip* archive_ = nullptr;
    std::deque<std::string> bytes_;  // kept until the commit has written them
};

// The limits of what is read: one part, and all parts together.
inline constexpr std::size_t kMaxPartBytes = 64u << 20;
inline constexpr std::size_t kMaxPackageBytes = 256u << 20;

}  // namespace orlan::excel::detail
