#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// The limits of what is read: one part, and all parts together.
inline constexpr std::size_t kMaxPartBytes = 64u << 20;
inline constexpr std::size_t kMaxPackageBytes = 256u << 20;

}  // namespace orlan::excel::detail
