#include "AttachmentShelf/modShellFunctions.h"

#include <algorithm>
#include <filesystem>

#include "orlan/clipboard/Clipboard.h"
#include "orlan/ui/Dialogs.h"

namespace AttachmentShelf::modShellFunctions {

namespace clip = orlan::clipboard;

std::string BrowseForFolder(const std::string& prompt) {
    std::error_code error;
    const auto current = std::filesystem::current_path(error);
    return orlan::ui::BrowseForFolder(prompt, error ? std::string() : current.string());
}

bool CopyFilesToClipboard(const std::vector<std::string>& paths) {
    // The block is built before the clipboard is touched, so that a failure
    // leaves the user's clipboard as it was.
    const auto bytes = clip::FileListBytes(paths);
    auto block = clip::MemoryBlock::Allocate(bytes.size());
    if (!block) return false;
    unsigned char* target = block->Lock();
    if (!target) {
        clip::Free(block);
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), target);
    block->Unlock();

    clip::Clipboard clipboard;
    bool placed = false;
    if (clipboard.Open() && clipboard.Empty()) placed = clipboard.SetData(clip::kFormatFileList, block);
    if (clipboard.IsOpen()) clipboard.Close();
    if (block) clip::Free(block);  // the clipboard refused it
    return placed;
}

ModGeneral::FileList GetClipboardFiles() {
    if (!clip::IsFormatAvailable(clip::kFormatFileList)) return std::nullopt;
    clip::Clipboard clipboard;
    if (!clipboard.Open()) return std::nullopt;
    std::optional<std::vector<std::string>> paths;
    if (clip::MemoryBlock* block = clipboard.GetData(clip::kFormatFileList)) {
        const std::size_t size = block->Size();
        if (const unsigned char* bytes = block->Lock()) {
            paths = clip::FileListFromBytes(bytes, size);
            block->Unlock();
        }
    }
    clipboard.Close();
    if (!paths || paths->empty()) return std::nullopt;
    return paths;
}

}  // namespace AttachmentShelf::modShellFunctions
