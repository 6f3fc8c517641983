// The control's file operations: open, rename, delete, clear, copy and move
// in both directions, add, drop, paste and the clipboard copy.
#include <algorithm>
#include <filesystem>
#include <set>

#include "AttachmentShelf/AttachmentShelf.h"
#include "AttachmentShelf/ModGeneral.h"
#include "AttachmentShelf/ModMessages.h"
#include "AttachmentShelf/frmConfirmReplace.h"
#include "AttachmentShelf/messages.h"
#include "AttachmentShelf/modShellFunctions.h"
#include "orlan/shell/Associations.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/ui/Dialogs.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace AttachmentShelf {

using namespace orlan::controls;
namespace m = messages;
namespace shell = orlan::shell;

namespace {

// Answers of the replace window.
enum ReplaceAnswer : long { kReplaceYes = 1, kReplaceNo, kReplaceYesToAll, kReplaceNoToAll };

// The error a name or folder that cannot be used raises.
constexpr long kErrorBadFileName = 52;

// The open-file dialog's flags: explorer style, several files, files that
// must exist, no read-only box.
constexpr long kOpenFileFlags = 0x81204;

// "%1" becomes the path as it is, "%*" goes.
std::string FillOpenPlaceholders(const std::string& text, const std::string& path) {
    return orlan::Replace(orlan::Replace(text, "%1", path), "%*", "");
}

// The words of an open command with the path put in: the command is split
// first, so that the path stays one argument whatever it holds.
std::vector<std::string> OpenCommandWords(const std::string& command, const std::string& path) {
    std::vector<std::string> words;
    for (const std::string& word : shell::CommandWords(command)) {
        const std::string filled = FillOpenPlaceholders(word, path);
        if (filled.empty() && !word.empty()) continue;  // a word that was only "%*"
        words.push_back(filled);
    }
    return words;
}

// The last part of a path, after its last "/" or "\".
std::string LastPathPart(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file name that stays inside its folder.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

// ---- Open

bool AttachmentShelf::OpenSelectedFile() {
    if (!mbooAllowOpen) {
        ModMessages::ShowWarning(m::kCannotOpen);
        return false;
    }
    try {
        const ListItem* item = lvwFiles_.SelectedItem();
        if (item == nullptr) return false;
        const auto parts = orlan::Split(imgLstIcons_.Item(item->tag).tag, "|");
        auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
        const std::string command = shell::ExpandEnvironmentStrings(part(0));
        std::string ddeTopic = part(2);
        std::string ddeApplication = part(3);
        const bool takesPath = command.find("%1") != std::string::npos;
        std::string commandLine = FillOpenPlaceholders(command, item->key);
        std::string ddeCommand = FillOpenPlaceholders(shell::ExpandEnvironmentStrings(part(1)), item->key);
        if (orlan::Trim(commandLine).empty()) return false;

        std::string name = item->text;
        const std::string path = item->key;
        std::int16_t cancel = 0;
        Events().BeforeFileOpen(name, cancel);
        if (cancel == -1) return false;
        if (takesPath || ddeCommand.empty()) {
            shell::StartProcess(OpenCommandWords(command, path));
        } else {
            Events().OpenFileViaDDE(commandLine, ddeCommand, ddeApplication, ddeTopic);
        }
        return true;
    } catch (...) {
        ModMessages::ShowCaughtError(m::kErrorWhileOpening);
        return false;
    }
}

// ---- Rename

bool AttachmentShelf::RenameSelectedFile() {
    if (!mbooAllowFileRename) {
        ModMessages::ShowWarning(m::kCannotRename);
        return false;
    }
    if (ModGeneral::CountSelectedItems(lvwFiles_) != 1) {
        ModMessages::ShowWarning(m::kCannotRenameSeveral);
        return false;
    }
    std::string name = lvwFiles_.SelectedItem()->text;
    std::int16_t cancel = 0;
    Events().BeforeFileRename(name, cancel);
    if (cancel == -1) return false;
    lvwFiles_.LabelEdit = lvwManual;
    lvwFiles_.StartLabelEdit();
    lvwFiles_.LabelEdit = lvwAutomatic;
    return true;
}

void AttachmentShelf::AfterLabelEdit(bool& cancel, const std::string& newText) {
    try {
        ListItem* item = lvwFiles_.SelectedItem();
        if (item == nullptr) return;
        // The new name must stay a name in the listed folder.
        if (!IsPlainFileName(newText))
            throw orlan::RuntimeError(kErrorBadFileName, m::kErrorSource, m::kBadNewName + newText);
        if (lvwFiles_.Tag.empty()) throw orlan::RuntimeError(shell::kErrorPathNotFound, m::kErrorSource, m::kNoFolderListed);
        const std::string newPath = shell::BuildPath(lvwFiles_.Tag, newText);
        shell::RenameFile(item->key, newPath);
        item->key = newPath;
    } catch (...) {
        ModMessages::ShowCaughtError("");
        cancel = true;
    }
}

// ---- Delete and clear

bool AttachmentShelf::DeleteListedFile(const std::string& key) {
    std::string path = key;
    std::int16_t cancel = 0;
    Events().BeforeFileDelete(path, cancel);
    if (cancel != 0) return false;
    const shell::FileInfo file = shell::GetFile(key);
    shell::DeleteFile(file.path);
    std::string deletedPath = file.path;
    std::string deletedName = file.name;
    Events().AfterFileDelete(deletedPath, deletedName);
    return true;
}

bool AttachmentShelf::DoWork(Work action, bool confirm) {
    try {
        const long selected = ModGeneral::CountSelectedItems(lvwFiles_);
        switch (action) {
            case Work::Copy: {
                const std::string destination = modShellFunctions::BrowseForFolder(m::kPickDestination);
                if (destination.empty()) return false;
                const auto files = ModGeneral::GetSelectedFiles(lvwFiles_);
                if (!files) return false;
                return CopyOrMoveFiles(true, *files, destination, false);
            }
            case Work::Delete:
            case Work::Clear: {
                if (action == Work::Delete && confirm &&
                    !ModMessages::AskYesNo(selected == 1 ? std::string(m::kDeleteOneFile)
                                                         : m::kDeleteFilesStart + std::to_string(selected) +
                                                               m::kDeleteFilesEnd))
                    return false;
                if (action == Work::Clear) {
                    if (confirm && !ModMessages::AskYesNo(m::kClearFolder)) return false;
                    std::int16_t cancel = 0;
                    Events().BeforeFileClear(cancel);
                    if (cancel != 0) return false;
                }
                // The files listed now, whatever the host does to the list meanwhile.
                std::vector<std::string> keys;
                for (const auto& item : lvwFiles_.Items())
                    if (action == Work::Clear || item.selected) keys.push_back(item.key);
                for (const auto& key : keys) DeleteListedFile(key);
                return true;
            }
        }
        return false;
    } catch (...) {
        ModMessages::ShowCaughtError(m::kErrorInDoWork);
        return false;
    }
}

bool AttachmentShelf::DeleteSelectedFiles(bool AskForConfirmation) {
    if (!mbooAllowDelete) {
        ModMessages::ShowWarning(m::kCannotDelete);
        return false;
    }
    if (!DoWork(Work::Delete, AskForConfirmation)) return false;
    Refresh();
    return true;
}

bool AttachmentShelf::Clear(bool AskForConfirmation) {
    if (!mbooAllowClear) {
        ModMessages::ShowWarning(m::kCannotClear);
        return false;
    }
    if (!DoWork(Work::Clear, AskForConfirmation)) return false;
    Refresh();
    return true;
}

// ---- Copy and move out

bool AttachmentShelf::CopyFilesFromControl() {
    placedSources_.clear();
    return DoWork(Work::Copy, true);
}

bool AttachmentShelf::MoveFilesFromControl() {
    if (!mbooAllowDelete) {
        ModMessages::ShowWarning(m::kCannotDelete);
        return false;
    }
    if (!CopyFilesFromControl()) return false;
    // Only the files the copy placed go: one skipped or left by a Cancel stays.
    const std::set<std::string> placed(placedSources_.begin(), placedSources_.end());
    for (auto& item : lvwFiles_.Items()) item.selected = item.selected && placed.count(item.key) > 0;
    return DeleteSelectedFiles(false);
}

// ---- Copy and move in

bool AttachmentShelf::MoveFilesToControl() { return CopyOrMoveFilesToControl(true); }

bool AttachmentShelf::CopyFilesToControl() { return CopyOrMoveFilesToControl(false); }

bool AttachmentShelf::CopyOrMoveFilesToControl(bool move) {
    if (move && !mbooAllowDelete) {
        ModMessages::ShowWarning(m::kMoveNotAllowed);
        return false;
    }
    orlan::ui::OpenFileRequest request;
    request.title = m::kFileDialogTitle;
    request.filter = m::kFileDialogFilter;
    request.flags = kOpenFileFlags;
    request.multiSelect = true;
    std::string picked;
    try {
        picked = orlan::ui::ShowOpenFileDialog(request);
    } catch (const orlan::RuntimeError& e) {
        // The user's Cancel comes as an error; any other is shown.
        if (e.Number() != orlan::ui::kErrorDialogCancelled) ModMessages::ShowCaughtError("");
        return false;
    }
    try {
        const auto paths = ModGeneral::ParseSelectedFileNames(picked);
        if (!CopyOrMoveFiles(!move, paths, mstrFilePath, false)) return false;
        Refresh();
        return true;
    } catch (...) {
        ModMessages::ShowCaughtError("");
        return false;
    }
}

void AttachmentShelf::HandleFile(bool copy, const std::string& source, const std::string& destination) {
    if (IsSameFile(source, destination))
        throw orlan::RuntimeError(shell::kErrorFileExists, m::kErrorSource, m::kSameFile + source);
    if (copy)
        shell::CopyFile(source, destination, true);
    else
        shell::ReplaceByMove(source, destination);
    const shell::FileInfo file = shell::GetFile(destination);
    std::string path = file.path;
    std::string name = file.name;
    std::string type = shell::TypeDescription(file.path);
    double size = static_cast<double>(file.size);
    Events().AfterFileAdd(path, name, type, size);
}

bool AttachmentShelf::CopyOrMoveFiles(bool bCopyTrueMoveFalse, const std::vector<std::string>& FilesArray,
                                      const std::string& DestPath, bool bSilent) {
    placedSources_.clear();
    try {
        // No folder would put the files in the working folder.
        if (orlan::Trim(DestPath).empty())
            throw orlan::RuntimeError(shell::kErrorPathNotFound, m::kErrorSource, m::kNoFolderListed);
        bool asking = !bSilent;
        bool replaceLater = true;  // silent: an existing file is replaced
        frmConfirmReplace confirm;
        for (const std::string& source : FilesArray) {
            const std::string destination = shell::BuildPath(DestPath, LastPathPart(source));
            bool handle = true;
            if (shell::FileExists(destination)) {
                if (asking) {
                    switch (confirm.Confirm(source, destination)) {
                        case kReplaceYes: break;
                        case kReplaceNo: handle = false; break;
                        case kReplaceYesToAll: asking = false; replaceLater = true; break;
                        case kReplaceNoToAll: asking = false; replaceLater = false; handle = false; break;
                        default: return true;  // Cancel, or the window closed
                    }
                } else {
                    handle = replaceLater;
                }
            }
            if (!handle) continue;
            HandleFile(bCopyTrueMoveFalse, source, destination);
            placedSources_.push_back(source);
        }
        return true;
    } catch (...) {
        ModMessages::ShowCaughtError(m::kErrorInCopyOrMoveFiles);
        return false;
    }
}

// ---- Add, drop, paste and the clipboard copy

bool AttachmentShelf::AddFile(const std::string& FilePathName) {
    try {
        if (lvwFiles_.Tag.empty()) throw orlan::RuntimeError(shell::kErrorPathNotFound, m::kErrorSource, m::kNoFolderListed);
        const std::string name = LastPathPart(FilePathName);
        if (!IsPlainFileName(name))
            throw orlan::RuntimeError(kErrorBadFileName, m::kErrorSource, m::kBadNewName + FilePathName);
        const std::string target = shell::BuildPath(lvwFiles_.Tag, name);
        if (IsSameFile(FilePathName, target))
            throw orlan::RuntimeError(shell::kErrorFileExists, m::kErrorSource, m::kSameFile + FilePathName);
        shell::CopyFile(FilePathName, target, true);
        return true;
    } catch (...) {
        ModMessages::ShowCaughtError(m::kErrorInAddFile);
        return false;
    }
}

void AttachmentShelf::LvwFiles_OLEDragOver(DataObject& Data) {
    if (mbooAllowFileDrop && Data.GetFormat(vbCFFiles))
        Data.Effect &= vbDropEffectCopy;
    else
        Data.Effect = vbDropEffectNone;
}

void AttachmentShelf::LvwFiles_OLEDragDrop(DataObject& Data) {
    if (!mbooAllowFileDrop || !Data.GetFormat(vbCFFiles)) return;
    const auto files = ModGeneral::GetDroppedFiles(Data);
    if (!files) return;
    if (CopyOrMoveFiles(true, *files, mstrFilePath, false)) Refresh();
}

void AttachmentShelf::PasteFromClipboard() {
    const auto files = modShellFunctions::GetClipboardFiles();
    if (!files) return;
    if (CopyOrMoveFiles(true, *files, mstrFilePath, false)) Refresh();
}

void AttachmentShelf::CopySelectionToClipboard() {
    const auto files = ModGeneral::GetSelectedFiles(lvwFiles_);
    if (!files) return;
    if (!modShellFunctions::CopyFilesToClipboard(*files)) ModMessages::ShowWarning(m::kClipboardRefused);
}

}  // namespace AttachmentShelf
