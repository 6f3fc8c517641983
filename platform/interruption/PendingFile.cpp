#include "orlan/interruption/PendingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "orlan/interruption/StopRequest.h"

namespace orlan::interruption {
namespace {

struct HeldFile {
    std::filesystem::path file;
    PendingFile::Offshoots offshoots;
};

struct PendingFiles {
    std::mutex guard;
    std::uint64_t lastId = 0;
    std::map<std::uint64_t, HeldFile> files;
};

std::atomic<bool> removedSinceTheStop{false};

// Never destroyed: a program ending at once may walk it while static objects go.
PendingFiles& Registry() {
    static PendingFiles* registry = new PendingFiles;
    return *registry;
}

// What another writer made of the file beside it: its name, a dot, and more.
void RemoveOffshootsOf(const std::filesystem::path& file) noexcept {
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    const std::string prefix = file.filename().string() + ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    DIR* entries = ::fdopendir(folderFd);
    if (entries == nullptr) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        struct stat status {};
        if (std::string_view(entry->d_name).starts_with(prefix) &&
            ::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(entries);
}

}  // namespace

PendingFile::~PendingFile() {
    if (id_ == 0) return;
    PendingFiles& registry = Registry();
    const std::lock_guard lock(registry.guard);
    registry.files.erase(id_);
}

bool PendingFile::Make(const std::filesystem::path& file, const std::function<bool()>& make, Offshoots offshoots) {
    PendingFiles& registry = Registry();
    const std::lock_guard lock(registry.guard);
    if (!make()) return false;
    if (id_ != 0) registry.files.erase(id_);
    id_ = ++registry.lastId;
    registry.files.emplace(id_, HeldFile{file, offshoots});
    return true;
}

bool PendingFile::Settle(const std::function<bool()>& settle, Settling settling) {
    PendingFiles& registry = Registry();
    const std::lock_guard lock(registry.guard);
    if (!settle()) return false;
    if (id_ != 0 && settling == Settling::Removed && StopRequested()) removedSinceTheStop = true;
    registry.files.erase(id_);
    id_ = 0;
    return true;
}

bool RemovePendingFiles() noexcept {
    PendingFiles& registry = Registry();
    // Held to the end: the program ends at once after this, and nothing is made pending meanwhile.
    static bool held = false;
    if (!held) registry.guard.lock();
    held = true;
    for (const auto& [id, pending] : registry.files) {
        ::unlink(pending.file.c_str());
        if (pending.offshoots == PendingFile::Offshoots::RemovedToo) RemoveOffshootsOf(pending.file);
    }
    return !registry.files.empty();
}

bool PendingFileRemovedSinceTheStop() noexcept { return removedSinceTheStop; }

}  // namespace orlan::interruption
