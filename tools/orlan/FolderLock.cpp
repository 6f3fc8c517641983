#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "orlan/value/RuntimeError.h"

namespace orlan::host {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kLockFileName;
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0)
        Raise(err::InvalidProcedureCall, "The folder " + folder.string() + " cannot be locked: " + std::strerror(errno));
    held_ = ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
    if (!held_ && errno != EWOULDBLOCK) {
        const std::string reason = std::strerror(errno);
        ::close(descriptor_);
        descriptor_ = -1;
        Raise(err::InvalidProcedureCall, "The folder " + folder.string() + " cannot be locked: " + reason);
    }
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace orlan::host
