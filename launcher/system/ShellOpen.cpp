#include "Bootrunner/system/ShellOpen.h"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace Bootrunner {
namespace {

std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

void XdgOpen(const std::string& address) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);  // a failure is passed over
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

void OpenAddress(const std::string& address) {
    if (Opener()) Opener()(address);
    else XdgOpen(address);
}

ScopedAddressOpener::ScopedAddressOpener(std::function<void(const std::string&)> opener) : saved_(Opener()) {
    Opener() = std::move(opener);
}

ScopedAddressOpener::~ScopedAddressOpener() { Opener() = saved_; }

}  // namespace Bootrunner
