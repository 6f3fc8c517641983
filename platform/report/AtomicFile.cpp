#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "orlan/report/ReportErrors.h"

namespace orlan::report {

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.filename().empty()) RaiseReportError(err::PathFileAccessError, "No file name given: " + target_.string());
    std::string pattern = target_.string() + ".partXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) Fail("cannot be written", errno);
    temporary_ = name.data();
    // mkstemp makes the file private; an export is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot be written", errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AtomicFile::CloseForOtherWriter() {
    if (fd_ >= 0 && ::close(fd_) != 0) {
        fd_ = -1;
        Fail("cannot be written", errno);
    }
    fd_ = -1;
}

void AtomicFile::Commit() {
    if (fd_ >= 0) {
        const int result = ::close(fd_);
        fd_ = -1;
        if (result != 0) Fail("cannot be written", errno);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("cannot be replaced", errno);
    committed_ = true;
}

void AtomicFile::Fail(const char* what, int error) const {
    RaiseReportError(err::PathFileAccessError, "The file " + target_.string() + " " + what + ": " + std::strerror(error));
}

}  // namespace orlan::report
