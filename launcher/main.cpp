// Bootrunner: the program the user starts instead of the desktop database
// host. It checks the installation, prepares and starts the host on the
// front-end and ends; the user goes on in the host.
#include <unistd.h>

#include <iostream>
#include <memory>

#include "Bootrunner/frmStartup.h"
#include "Bootrunner/system/ProcessInfo.h"
#include "orlan/ui/TerminalUserInterface.h"
#include "orlan/ui/UserInterface.h"

int main() {
    orlan::ui::SetUserInterface(std::make_shared<orlan::ui::TerminalUserInterface>(std::cout, std::cin, isatty(0) != 0));
    Bootrunner::frmStartup startup(Bootrunner::Command());
    startup.Form_Load();
    return startup.ExitCode();
}
