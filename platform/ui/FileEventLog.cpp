#include "orlan/ui/FileEventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "orlan/value/UserFolders.h"

namespace orlan::ui {
namespace {

const char* TypeWord(EventType type) {
    switch (type) {
        case EventType::Error: return "error";
        case EventType::Warning: return "warning";
        case EventType::Information: break;
    }
    return "information";
}

std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The entry as one line, each further line of its text indented under it.
std::string EntryLines(EventType type, const std::string& text) {
    std::string entry = Now() + " orlansuite[" + std::to_string(::getpid()) + "] " + TypeWord(type) + ": ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineEnd = text[i] == '\n' || text[i] == '\r';
        if (!lineEnd) {
            entry += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        entry += "\n    ";
    }
    return entry + "\n";
}

// Answers why the entry could not be appended, or nothing when it was.
std::string AppendWhole(const std::filesystem::path& file, const std::string& entry) {
    if (std::string why = MakeUserFolder(file.parent_path()); !why.empty()) return why;
    ::chmod(file.parent_path().c_str(), 0700);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    // One write with O_APPEND: the entry lands whole after whatever another process wrote.
    const ssize_t written = ::write(fd, entry.data(), entry.size());
    const std::string why = written < 0 ? std::strerror(errno) : "the entry was cut short";
    ::close(fd);
    return written == static_cast<ssize_t>(entry.size()) ? std::string() : why;
}

}  // namespace

FileEventLog::FileEventLog(std::filesystem::path file) : file_(std::move(file)) {}

void FileEventLog::Write(EventType type, const std::string& text) {
    const std::string entry = EntryLines(type, text);
    const std::string why = AppendWhole(file_, entry);
    if (why.empty()) return;
    std::fprintf(stderr, "orlansuite: the event log file %s cannot be written (%s); the entry: %s", file_.c_str(),
                 why.c_str(), entry.c_str());
}

std::filesystem::path EventLogFilePath() {
    return XdgBaseFolder("XDG_STATE_HOME", ".local/state") / "orlansuite" / "events.log";
}

bool SystemLogIsThere() {
    struct stat status {};
    return ::stat("/dev/log", &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace orlan::ui
