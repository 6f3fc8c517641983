#include "Bootrunner/frmStartup.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/modDataAccessHandler.h"

namespace Bootrunner {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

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
    const auto login = modDataAccessHandler::InstallationLogin();
    accessCommandLine = Quoted(accessPath) + " /profile " + Quoted(profileName) + " " + Quoted(frontEndPath) +
                        " /wrkgrp " + Quoted(workgroupPath) + " /nostartup " + " /x " + Quoted(startupMacro) + " " +
                        " /user " + Quoted(login.userId) + " " + " /pwd " + Quoted(login.password);
}

}  // namespace Bootrunner
