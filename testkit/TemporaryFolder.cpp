#include "orlan/testkit/TemporaryFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace orlan::testkit {
namespace {

std::filesystem::path MakeFolder(std::string_view prefix, const std::filesystem::path& parent) {
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder " + pattern);
    return pattern;
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix, const std::filesystem::path& parent)
    : path_(MakeFolder(prefix, parent)) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // A test may have taken the folder's rights away to see a refusal.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orlan::testkit
