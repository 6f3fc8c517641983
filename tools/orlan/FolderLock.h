#pragma once

#include <filesystem>

namespace orlan::host {

// Holds a folder for one process while it works there: an exclusive lock on
// a lock file in the folder, taken without waiting and given back when the
// object goes or the process ends, however it ends.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another process holds the folder.
    bool Held() const { return held_; }

    static constexpr const char* kLockFileName = ".orlan.lock";

private:
    int descriptor_ = -1;
    bool held_ = false;
};

}  // namespace orlan::host
