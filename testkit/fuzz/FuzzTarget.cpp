#include "orlan/fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "orlan/value/RuntimeError.h"

namespace orlan::fuzz {
namespace {

// A folder per process, so that targets run side by side never share a file.
class InputFolder {
public:
    InputFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orlan-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("orlan fuzz: no temporary folder");
            std::abort();
        }
        path_ = pattern;
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const InputFolder& ProcessFolder() {
    static const InputFolder folder;
    return folder;
}

}  // namespace

bool Refusable(const std::function<void()>& parse) {
    try {
        parse();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void Require(bool kept, std::string_view property) {
    if (kept) return;
    std::fprintf(stderr, "orlan fuzz: broken: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
}

std::filesystem::path InputFile(std::string_view bytes, std::string_view extension) {
    std::filesystem::path file = ProcessFolder().Path() / "input";
    file += extension;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    Require(static_cast<bool>(out), "the input file is written");
    return file;
}

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = ProcessFolder().Path() / "scratch";
        std::filesystem::create_directory(made);
        return made;
    }();
    return folder;
}

}  // namespace orlan::fuzz
