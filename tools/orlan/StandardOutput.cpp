#include "StandardOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <system_error>

#include "ExitCodes.h"
#include "HostMessages.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::host {
namespace {

// Why the first write to standard output that failed did: the stream keeps
// only a mark that one did, and drops the bytes it could not write.
std::string firstFailure;

void KeepFailure(int error) {
    if (!firstFailure.empty()) return;
    // A write the stop's signal broke off: the stop is why.
    firstFailure = error == EINTR && interruption::StopRequested() ? interruption::StopReason()
                                                                    : std::strerror(error != 0 ? error : EIO);
}

// std::cout over stdout, in step with what fmt and printf write there, as the
// standard one is; a write that fails keeps its reason.
class FailureKeepingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        errno = 0;
        if (std::fputc(traits_type::to_char_type(c), stdout) != EOF) return c;
        KeepFailure(errno);
        return traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        errno = 0;
        const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(count), stdout);
        if (written < static_cast<std::size_t>(count)) KeepFailure(errno);
        return static_cast<std::streamsize>(written);
    }
    int sync() override {
        errno = 0;
        if (std::fflush(stdout) == 0) return 0;
        KeepFailure(errno);
        return -1;
    }
};

// Flushes and closes standard output: whether all it was given reached its
// file. The close tells what a file system keeps until then.
bool ClosedWhole() {
    std::cout.flush();
    errno = 0;
    if (std::fflush(stdout) != 0) KeepFailure(errno);
    bool whole = !std::cout.bad() && !std::ferror(stdout) && firstFailure.empty();
    errno = 0;
    // Standard output closed by the caller is no failure while nothing was written to it.
    if (std::fclose(stdout) != 0 && whole && errno != EBADF) {
        KeepFailure(errno);
        whole = false;
    }
    return whole;
}

}  // namespace

void KeepStandardOutputFailures() {
    static FailureKeepingBuffer buffer;
    std::cout.rdbuf(&buffer);
}

bool TakenAsOutputFailure(const std::exception& failure) {
    const auto* thrown = dynamic_cast<const std::system_error*>(&failure);
    if (thrown == nullptr || !std::ferror(stdout)) return false;
    KeepFailure(thrown->code().value());
    return true;
}

int EndOfOutput(int exitCode) {
    if (!ClosedWhole()) {
        Tell(std::cerr, "what the command printed did not all reach standard output: " + firstFailure);
        exitCode = kExitFailed;
    }
    std::cerr.flush();
    if ((std::cerr.bad() || std::ferror(stderr)) && exitCode == kExitDone) exitCode = kExitFailed;
    return exitCode;
}

std::ostream& ToldBeside(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    struct stat target {};
    struct stat output {};
    const bool same = ::stat(file.c_str(), &target) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
                      target.st_dev == output.st_dev && target.st_ino == output.st_ino;
    return same ? err : out;
}

}  // namespace orlan::host
