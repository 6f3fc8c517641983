#include "Bootrunner/frmMsgBox.h"
#include "Bootrunner/frmStartup.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/modFindFile.h"
#include "Bootrunner/system/FileSystemObject.h"
#include "OrlanShared/modStringHandler.h"
#include "TextLines.h"

namespace Bootrunner {
namespace {

constexpr const char* kAnalysisFile = "OrlanAnalysis.accde";
constexpr const char* kReportsFile = "OrlanReports.accde";

}  // namespace

std::string frmStartup::CheckOrlanInstallationFiles() {
    const auto fso = CreateFileSystemObject();
    if (!fso) return {};
    for (const char* file : {kAnalysisFile, kReportsFile})
        if (!fso->FileExists(settings.installFolder + kPathSeparator + file))
            return messages::kInstallFilePrefix + std::string(file);
    return {};
}

bool frmStartup::CheckInstallDirectoryPermission() {
    const auto fso = CreateFileSystemObject();
    const std::string result = modFindFile::CheckFolderWriteAccess(fso.get(), settings.installFolder);
    if (result == messages::kGeneralScriptingProblem || OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(result)))
        return true;
    frmMsgBox box;
    box.ShowForm(messageTitle, messages::kWritePermissionHeading,
                 JoinLines({messages::kNoDirectoryPermission, "", messages::kPermissionCheckReturned + result + "'", "",
                            messages::kWritePermissionRequired + settings.installFolder + "'", "",
                            messages::kDiscussWithAdministrator, "", messages::kProblemsPersist}));
    return false;
}

}  // namespace Bootrunner
