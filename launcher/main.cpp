// Bootrunner: the program the user starts instead of the desktop database
// host. It checks the installation, prepares and starts the host on the
// front-end and ends; the user goes on in the host.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "Bootrunner/frmStartup.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/system/ProcessInfo.h"
#include "orlan/files/StandardDescriptors.h"
#include "orlan/registry/HiveFiles.h"
#include "orlan/ui/TerminalUserInterface.h"
#include "orlan/ui/UserInterface.h"

namespace {

constexpr int kStartStopped = 1;
constexpr int kCommandLineWrong = 2;

void PrintUsage() {
    using namespace Bootrunner::messages;
    for (const char* line : kUsageLines) std::cout << line << '\n';
    std::cout << kUsageRegistryFiles << '\n';
    for (const auto hive : {orlan::registry::HKEY_LOCAL_MACHINE, orlan::registry::HKEY_CURRENT_USER,
                            orlan::registry::HKEY_CLASSES_ROOT})
        std::cout << "  " << orlan::registry::HiveName(hive) << ": " << orlan::registry::HiveFilePath(hive).string()
                  << '\n';
    for (const char* line : kUsageExitCodes) std::cout << line << '\n';
}

// The switches of the system are searched for anywhere in the command line
// and any other word is passed over, as the system does; only the options
// of this platform's form (--help, --version, any other word with a leading
// -) are read here. Answers the exit code when the run ends here.
std::optional<int> AnswerOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help" || word == "-h") {
            PrintUsage();
            return 0;
        }
        if (word == "--version") {
            std::cout << "Bootrunner " << ORLAN_VERSION << '\n';
            return 0;
        }
        if (word.starts_with("-")) {
            std::cerr << Bootrunner::messages::kUnknownOption << word << Bootrunner::messages::kUsageHint << '\n';
            return kCommandLineWrong;
        }
    }
    return std::nullopt;
}

int Start(int argc, char** argv) {
    if (const auto answered = AnswerOptions(argc, argv)) return *answered;
    orlan::ui::SetUserInterface(std::make_shared<orlan::ui::TerminalUserInterface>(std::cout, std::cin, isatty(0) != 0));
    Bootrunner::frmStartup startup(Bootrunner::Command());
    startup.Form_Load();
    return startup.ExitCode();
}

}  // namespace

// What no step caught is told, and the start stopped, never left to abort.
int main(int argc, char** argv) {
    using namespace Bootrunner::messages;
    orlan::files::HoldClosedStandardDescriptors();
    try {
        return Start(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << kStartFailed << e.what() << '\n';
    } catch (...) {
        std::cerr << kStartFailed << kFailureOfNoKnownKind << '\n';
    }
    return kStartStopped;
}
