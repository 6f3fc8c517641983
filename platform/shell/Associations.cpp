#include "orlan/shell/Associations.h"

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "orlan/registry/Registry.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"



namespace orlan::shell {
namespace {

// The default value of a key of the classes hive; none when the key or the
// value is missing.
std::optional<std::string> ClassesKeyText(const std::string& keyPath) {
    registry::Key key;
    if (registry::RegOpenKeyEx(registry::HKEY_CLASSES_ROOT, keyPath, registry::KEY_READ, key) != 0) return std::nullopt;
    auto text = registry::ReadText(key, "");
    registry::RegCloseKey(key);
    return text;
}

}  // namespace

std::vector<std::string> CommandWords(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (const char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::string TypeDescription(const std::string& path) {
    if (auto link = BrokenLinkKind(path)) return *link;
    const std::string extension = ExtensionOf(path);
    if (!extension.empty()) {
        if (const auto className = ClassesKeyText("." + extension); className && !className->empty()) {
            if (const auto description = ClassesKeyText(*className); description && !description->empty())
                return *description;
        }
    }
    return extension.empty() ? std::string("File") : UCase(extension) + " File";
}

Picture DefaultPicture() { return Picture{"shell32.dll", 0}; }

std::optional<Picture> ExtractIcon(const std::string& file, int index) {
    if (!FileExists(file)) return std::nullopt;
    return Picture{file, index};
}

std::string ExpandEnvironmentStrings(const std::string& text) {
    std::string expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('%', at);
        const auto close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            expanded += text.substr(at);
            break;
        }
        const std::string name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        expanded += text.substr(at, open - at);
        if (value) {
            expanded += value;
            at = close + 1;
        } else {
            // Not a variable: keep the first "%" and look again from the second,
            // which may open a reference of its own.
            expanded += '%';
            at = open + 1;
        }
    }
    return expanded;
}

long StartProcess(const std::string& commandLine) { return StartProcess(CommandWords(commandLine)); }

long StartProcess(const std::vector<std::string>& words) {
    if (words.empty()) throw RuntimeError(err::InvalidProcedureCall, kDefaultErrorSource, "Invalid procedure call or argument");
    std::vector<char*> arguments;
    for (const auto& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    pid_t process = 0;
    if (posix_spawnp(&process, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        throw RuntimeError(kErrorFileNotFound, kDefaultErrorSource, "File not found: " + words[0]);
    // The caller does not wait for the program; a thread of its own collects
    // its exit so that no finished child lingers.
    std::thread([process] {
        int status = 0;
        while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return static_cast<long>(process);
}

}  // namespace orlan::shell
