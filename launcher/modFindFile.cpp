#include "Bootrunner/modFindFile.h"

#include "Bootrunner/messages.h"
#include "Bootrunner/modregistryValuesSetup.h"
#include "orlan/ui/EventLog.h"

namespace Bootrunner::modFindFile {
namespace {

constexpr const char* kProbeFile = "permission.txt";

}  // namespace

std::string CheckFolderWriteAccess(const FileSystemObject* fso, const std::string& folderPath) {
    if (!fso) return {};
    try {
        if (fso->FolderIsReadOnly(folderPath)) return messages::kReadOnlyDirectory;
    } catch (...) {
        orlan::ui::WriteCaughtFailure("Bootrunner: whether the folder " + folderPath + " is read-only could not be told");
        return messages::kGeneralScriptingProblem;
    }
    const std::string probe = folderPath + kPathSeparator + kProbeFile;
    try {
        fso->CreateTextFile(probe);
        fso->DeleteFile(probe);
        return {};
    } catch (...) {
        orlan::ui::WriteCaughtFailure("Bootrunner: a file could not be made and removed in the folder " + folderPath);
        return messages::kCreateDeleteFailed;
    }
}

}  // namespace Bootrunner::modFindFile
