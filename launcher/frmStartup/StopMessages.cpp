#include "StopMessages.h"

#include "Bootrunner/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "TextLines.h"
#include "orlan/registry/HiveFiles.h"

namespace Bootrunner::stopmessages {
namespace {

using namespace Bootrunner::messages;

const std::string& Display(const frmStartup& form) { return form.settings.displayName; }

}  // namespace

std::string DatabaseShown(const frmStartup& form) {
    return OrlanShared::modDataAccessHandler::MaskPasswords(form.settings.DBConnect);
}

std::string MachineKeyInFile(const std::string& keyShown) {
    return keyShown + kInRegistryFile + orlan::registry::HiveFilePath(orlan::registry::HKEY_LOCAL_MACHINE).string();
}

std::string RegistrySettings(const frmStartup& form, const std::string& failingValue) {
    return JoinLines({kUnableToValidate + Display(form) + ".  " + kReinstall, "", kReferToKeyBelow, "",
                      MachineKeyInFile(form.GetRegistryKeyDisplay()), "", kForStringValue + failingValue + "'", "", kProblemsPersist});
}

std::string RegistryFile(const frmStartup& form, const std::string& file, const std::string& problem) {
    return JoinLines({kRegistryFileUnreadable + Display(form) + kCannotBeRead, "", "'" + file + "'", problem, "",
                      kFileLeftAsItIs, "", kProblemsPersist});
}

std::string RegistryPermissions(const frmStartup& form) {
    return JoinLines({kConfigurationRestriction, "", kNoRegistryPermission + Display(form) + ".", "", kWriteAccessDenied,
                      MachineKeyInFile("[" + form.settings.productKey + "]"), "", kDiscussWithAdministrator, "", kProblemsPersist});
}

std::string FilesMissing(const frmStartup& form, const std::string& missingFile) {
    return JoinLines({kFilesMissing + Display(form) + ".  " + kReinstall, "",
                      kCheckInstallationFolder + form.settings.installFolder + kForTheFollowingFile, "", missingFile, "",
                      kProblemsPersist});
}

std::string ResourcesExhausted(const frmStartup& form, long freeMB) {
    return JoinLines({kAccessToThe + form.editionWord + " " + Display(form) + " " + kHasBeenStopped + DatabaseShown(form) + "'",
                      "", kFreePhysicalMemory + std::to_string(freeMB) + kInsufficientMemory, "", kTryAgainLater, "",
                      kWillBeClosed});
}

std::string TerminalServices(const frmStartup& form) {
    return JoinLines({kUnableToDetermineTerminalServer + Display(form) + ".", "",
                      std::string(kMultiInstanceEnabled) + kNoInstanceActive, "", kThe + Display(form) + kCannotBeStarted,
                      "", kContactSupport});
}

std::string NotAvailable(const frmStartup& form) {
    const std::string first =
        kAccessToThe + form.editionWord + " " + Display(form) + " " + kIsNotAvailable + DatabaseShown(form) + "'";
    const std::string& reason = form.settings.AppStartupDisableReason;
    if (OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(reason)))
        return JoinLines({first, "", kContactAdministrator});
    return JoinLines({first, "", reason, "", kContactAdministrator});
}

std::string StartupOptionUnknown(const frmStartup& form) {
    return JoinLines({kUnableToDetermineOption + Display(form) + "." + kReinstall, "", kReferToKeyBelow,
                      MachineKeyInFile(form.GetRegistryKeyDisplay()), std::string(kForStringValue) + "AppStartupOption" + "'", "",
                      kProblemsPersist});
}

}  // namespace Bootrunner::stopmessages
