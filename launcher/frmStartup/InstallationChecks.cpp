#include "Bootrunner/frmMsgBox.h"
#include "Bootrunner/frmStartup.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/modFindFile.h"
#include "Bootrunner/system/FileSystemObject.h"
#include "OrlanShared/modStringHandler.h"
#include "PassOver.h"
#include "TextLines.h"

namespace Bootrunner {
namespace {

constexpr const char* kAnalysisFile = "OrlanAnalysis.accde";
constexpr const char* kReportsFile = "OrlanReports.accde";

bool FileThere(const FileSystemObject& fso, const std::string& path) {
    bool exists = false;
    PassOver([&] { exists = fso.FileExists(path); });
    return exists;
}

}  // namespace

std::string frmStartup::CheckOrlanInstallationFiles() {
    if (const auto fso = CreateFileSystemObject();
        fso && !FileThere(*fso, settings.installFolder + kPathSeparator + kAnalysisFile))
        return messages::kInstallFilePrefix + std::string(kAnalysisFile);
    const auto fso = CreateFileSystemObject();
    if (!fso || FileThere(*fso, settings.installFolder + kPathSeparator + kReportsFile)) return {};
    return messages::kInstallFilePrefix + std::string(kReportsFile);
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
