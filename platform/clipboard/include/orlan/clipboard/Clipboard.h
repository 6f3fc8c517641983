#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlan::clipboard {

// The user's clipboard: formats by number, each holding bytes. It lives in
// a folder of the user's own (ORLAN_CLIPBOARD_DIR, else orlan-clipboard
// under XDG_RUNTIME_DIR, else orlan-clipboard-UID in the temporary folder)
// and is shared by all the user's processes. It is not the desktop's
// clipboard and never converts one format into another.
//
// The steps are separate calls, as the callers make them: allocate, lock,
// open, empty, set, get, size, close, free and the format test. Each
// answers whether it worked; none raises.

// Text: UTF-8 ended by a zero byte.
inline constexpr unsigned kFormatText = 1;
// A file list: a 20-byte header (offset of the list, 20; drop point x and
// y; non-client flag; wide-character flag, 0), then UTF-8 paths each ended
// by a zero byte, then one more zero byte.
inline constexpr unsigned kFormatFileList = 15;
inline constexpr std::size_t kFileListHeaderSize = 20;

// The steps, for tests that make one fail.
enum class Step { Allocate, Lock, Open, Empty, Set, Get, Size, Close, Free, FormatTest };

// Makes a step fail in this process until it is allowed again.
void FailStep(Step step, bool fail = true);
void AllowAllSteps();

// A movable memory block, as the clipboard takes and hands out data.
class MemoryBlock {
public:
    // A zero-filled block, or null when the allocation step fails.
    static std::unique_ptr<MemoryBlock> Allocate(std::size_t size);
    // The block's bytes while locked, or null when the lock step fails.
    unsigned char* Lock();
    void Unlock();
    bool IsLocked() const { return locks_ > 0; }
    // The size in bytes, or 0 when the size step fails.
    std::size_t Size() const;

private:
    friend class Clipboard;
    explicit MemoryBlock(std::size_t size) : bytes_(size, 0) {}
    std::vector<unsigned char> bytes_;
    int locks_ = 0;
};

// Frees a block; false (the block kept) when the free step fails.
bool Free(std::unique_ptr<MemoryBlock>& block);

// Whether the clipboard holds data of a format; needs no opening.
bool IsFormatAvailable(unsigned format);
// The formats the clipboard holds, in number order.
std::vector<unsigned> AvailableFormats();
// The folder the clipboard lives in.
std::filesystem::path ClipboardFolder();

// One opening of the clipboard. Opening takes the clipboard for this
// object alone and fails at once while another process (or another
// object) holds it; the destructor closes it when Close was not called.
class Clipboard {
public:
    Clipboard();
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    bool Open();
    bool IsOpen() const { return lock_ >= 0; }
    // Removes every format.
    bool Empty();
    // Places the block under the format; on success the clipboard owns it
    // and `block` is left empty.
    bool SetData(unsigned format, std::unique_ptr<MemoryBlock>& block);
    // The format's block, owned by the clipboard until Close; null when
    // there is none or the get step fails.
    MemoryBlock* GetData(unsigned format);
    bool Close();

private:
    int lock_ = -1;
    std::vector<std::pair<unsigned, std::unique_ptr<MemoryBlock>>> handedOut_;
};

// ---- The two formats' bytes
std::vector<unsigned char> TextBytes(std::string_view text);
// The text before the first zero byte.
std::string TextFromBytes(const unsigned char* bytes, std::size_t size);
std::vector<unsigned char> FileListBytes(const std::vector<std::string>& paths);
// The paths of a file list; nullopt for bytes that are no file list.
std::optional<std::vector<std::string>> FileListFromBytes(const unsigned char* bytes, std::size_t size);

// What the clipboard holds, as text for the host program: its folder,
// its formats, the text and the file list; nullopt when it cannot be
// opened (another process holds it).
std::optional<std::string> DescribeClipboard();

}  // namespace orlan::clipboard
