// Standard streams the caller closed are held: a file the program opens
// never takes their number, and reading or writing them fails as before.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "orlan/files/StandardDescriptors.h"

namespace orlan::files {
namespace {

TEST(StandardDescriptors, ThoseTheCallerClosedAreHeldSoThatNoFileTakesTheirPlace) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) ::close(fd);
            HoldClosedStandardDescriptors();
            const int file = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
            char byte = 0;
            const bool inputFails = ::read(STDIN_FILENO, &byte, 1) < 0 && errno == EBADF;
            const bool outputFails = ::write(STDOUT_FILENO, "x", 1) < 0 && errno == EBADF;
            const bool errorFails = ::write(STDERR_FILENO, "x", 1) < 0 && errno == EBADF;
            ::_exit(file > STDERR_FILENO && inputFails && outputFails && errorFails ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orlan::files
