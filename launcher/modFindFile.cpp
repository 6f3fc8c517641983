#include "Bootrunner/modFindFile.h"

#include "Bootrunner/messages.h"
#include "Bootrunner/modregistryValuesSetup.h"

namespace Bootrunner::modFindFile {
namespace {

constexpr const char* kProbeFile = "permission.txt";

}  // namespace

std::string CheckFolderWriteAccess(const FileSystemObject* fso, const std::string& folderPath) {
    if (!fso) return {};
    try {
        if (fso->FolderIsReadOnly(folderPath)) return messages::kReadOnlyDirectory;
    } catch (...) {
        return messages::kGeneralScriptingProblem;
    }
    const std::string probe = folderPath + kPathSeparator + kProbeFile;
    try {
        fso->CreateTextFile(probe);
        fso->DeleteFile(probe);
        return {};
    } catch (...) {
        return messages::kCreateDeleteFailed;
    }
}

}  // namespace Bootrunner::modFindFile
