#include <fmt/core.h>

#include "orlan/clipboard/Clipboard.h"

namespace orlan::clipboard {

namespace {

// The bytes of a format, read while the clipboard is open.
std::optional<std::vector<unsigned char>> BytesOf(Clipboard& clipboard, unsigned format) {
    MemoryBlock* block = clipboard.GetData(format);
    if (block == nullptr) return std::nullopt;
    const std::size_t size = block->Size();
    const unsigned char* bytes = block->Lock();
    if (bytes == nullptr) return std::nullopt;
    std::vector<unsigned char> copy(bytes, bytes + size);
    block->Unlock();
    return copy;
}

}  // namespace

std::optional<std::string> DescribeClipboard() {
    Clipboard clipboard;
    if (!clipboard.Open()) return std::nullopt;
    const std::vector<unsigned> formats = AvailableFormats();
    std::string text = fmt::format("Clipboard: {}\n", ClipboardFolder().string());
    if (formats.empty()) text += "Empty\n";
    for (const unsigned format : formats) {
        const auto bytes = BytesOf(clipboard, format);
        if (!bytes) {
            text += fmt::format("Format {}: cannot be read\n", format);
        } else if (format == kFormatText) {
            text += fmt::format("Text ({} bytes):\n{}\n", bytes->size(), TextFromBytes(bytes->data(), bytes->size()));
        } else if (format == kFormatFileList) {
            const auto paths = FileListFromBytes(bytes->data(), bytes->size());
            if (!paths) {
                text += "File list: not a file list\n";
                continue;
            }
            text += fmt::format("File list ({} files):\n", paths->size());
            for (const std::string& path : *paths) text += "  " + path + "\n";
        } else {
            text += fmt::format("Format {}: {} bytes\n", format, bytes->size());
        }
    }
    clipboard.Close();
    return text;
}

}  // namespace orlan::clipboard
