#include "RepositoryPages.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orlan::host {

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> RepositoryPages() {
    std::vector<std::filesystem::path> pages{kRepository / "README.md"};
    for (const auto& entry : std::filesystem::directory_iterator(kRepository / "docs"))
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

}  // namespace orlan::host
