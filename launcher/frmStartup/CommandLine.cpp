#include "Bootrunner/frmStartup.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/modDataAccessHandler.h"

#include "orlan/access/HostCommandLine.h"

namespace Bootrunner {

std::string frmStartup::GetProfileName() const {
    using namespace modregistryValuesSetup;
    return std::string(kProductName) + kVersion + kRelease + kSite + edition.profileSuffix;
}

void frmStartup::SetStartupMacroName() { startupMacro = messages::kStartupMacro; }

void frmStartup::SetProfileName() { profileName = GetProfileName(); }

// Exactly as the host expects it: two blanks between /nostartup and /x,
// after the macro and after the login name. The password in it never goes
// on the host's argument list and is masked wherever the line is shown.
void frmStartup::BuildAccessCommandLine() {
    using orlan::access::QuoteArgument;
    const auto login = modDataAccessHandler::InstallationLogin();
    accessCommandLine = QuoteArgument(accessPath) + " /profile " + QuoteArgument(profileName) + " " +
                        QuoteArgument(frontEndPath) + " /wrkgrp " + QuoteArgument(workgroupPath) + " /nostartup " +
                        " /x " + QuoteArgument(startupMacro) + " " + " /user " + QuoteArgument(login.userId) + " " +
                        " /pwd " + QuoteArgument(login.password);
}

}  // namespace Bootrunner
