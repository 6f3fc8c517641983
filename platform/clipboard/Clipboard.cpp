#include "orlan/clipboard/Clipboard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "orlan/files/ReplacingFile.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/UserFolders.h"

namespace orlan::clipboard {

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> failingSteps{0};

bool Fails(Step step) { return (failingSteps.load() & (1u << static_cast<unsigned>(step))) != 0; }

std::string FormatFileName(unsigned format) { return "format-" + std::to_string(format); }

// The folder, made when missing. One that another user owns, or that
// others may write to, is refused: what it holds could be anyone's.
std::optional<fs::path> UsableFolder() {
    const fs::path folder = ClipboardFolder();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & 022) != 0)
        return std::nullopt;
    return folder;
}

std::optional<unsigned> FormatOfFile(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.rfind("format-", 0) != 0 || name.size() == 7) return std::nullopt;
    unsigned format = 0;
    for (std::size_t i = 7; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || format > 100000000u) return std::nullopt;
        format = format * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return format;
}

void PutLittleEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t LittleEndianAt(const unsigned char* bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

void FailStep(Step step, bool fail) {
    const unsigned bit = 1u << static_cast<unsigned>(step);
    if (fail) failingSteps.fetch_or(bit);
    else failingSteps.fetch_and(~bit);
}

void AllowAllSteps() { failingSteps.store(0); }

// ---- Memory blocks

std::unique_ptr<MemoryBlock> MemoryBlock::Allocate(std::size_t size) {
    if (Fails(Step::Allocate)) return nullptr;
    return std::unique_ptr<MemoryBlock>(new MemoryBlock(size));
}

unsigned char* MemoryBlock::Lock() {
    if (Fails(Step::Lock)) return nullptr;
    ++locks_;
    return bytes_.data();
}

void MemoryBlock::Unlock() {
    if (locks_ > 0) --locks_;
}

std::size_t MemoryBlock::Size() const { return Fails(Step::Size) ? 0 : bytes_.size(); }

bool Free(std::unique_ptr<MemoryBlock>& block) {
    if (Fails(Step::Free)) return false;
    block.reset();
    return true;
}

// ---- The folder

fs::path ClipboardFolder() {
    if (const char* own = std::getenv("ORLAN_CLIPBOARD_DIR"); own != nullptr && *own != '\0') return own;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        return fs::path(runtime) / "orlan-clipboard";
    return TemporaryFilesFolder() / ("orlan-clipboard-" + std::to_string(::geteuid()));
}

bool IsFormatAvailable(unsigned format) {
    if (Fails(Step::FormatTest)) return false;
    const auto folder = UsableFolder();
    std::error_code error;
    return folder && fs::is_regular_file(*folder / FormatFileName(format), error);
}

std::vector<unsigned> AvailableFormats() {
    std::vector<unsigned> formats;
    const auto folder = UsableFolder();
    if (!folder) return formats;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(*folder, error))
        if (const auto format = FormatOfFile(entry.path()); format && entry.is_regular_file(error))
            formats.push_back(*format);
    std::sort(formats.begin(), formats.end());
    return formats;
}

// ---- One opening

Clipboard::Clipboard() = default;

Clipboard::~Clipboard() {
    if (IsOpen()) ::close(lock_);
}

bool Clipboard::Open() {
    if (IsOpen() || Fails(Step::Open)) return false;
    const auto folder = UsableFolder();
    if (!folder) return false;
    const int lock = ::open((*folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) return false;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    lock_ = lock;
    return true;
}

bool Clipboard::Empty() {
    if (!IsOpen() || Fails(Step::Empty)) return false;
    const auto folder = UsableFolder();
    if (!folder) return false;
    std::error_code error;
    for (const unsigned format : AvailableFormats())
        if (!fs::remove(*folder / FormatFileName(format), error) && error) return false;
    return true;
}

bool Clipboard::SetData(unsigned format, std::unique_ptr<MemoryBlock>& block) {
    if (!IsOpen() || !block || Fails(Step::Set)) return false;
    const auto folder = UsableFolder();
    if (!folder) return false;
    // Written aside and renamed, so that a reader never sees half a format.
    const fs::path file = *folder / FormatFileName(format);
    try {
        files::WriteWholeFile(file,
                              std::string_view(reinterpret_cast<const char*>(block->bytes_.data()), block->bytes_.size()),
                              {err::PathFileAccessError, kDefaultErrorSource, "The clipboard's format cannot be kept"});
    } catch (const RuntimeError&) {
        // The call's answer is its report, as the system's clipboard tells a format it could not take.
        return false;
    }
    block.reset();
    return true;
}

MemoryBlock* Clipboard::GetData(unsigned format) {
    if (!IsOpen() || Fails(Step::Get)) return nullptr;
    const auto folder = UsableFolder();
    if (!folder) return nullptr;
    std::ifstream in(*folder / FormatFileName(format), std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto block = std::unique_ptr<MemoryBlock>(new MemoryBlock(0));
    block->bytes_ = std::move(bytes);
    handedOut_.emplace_back(format, std::move(block));
    return handedOut_.back().second.get();
}

bool Clipboard::Close() {
    if (!IsOpen() || Fails(Step::Close)) return false;
    ::close(lock_);
    lock_ = -1;
    handedOut_.clear();
    return true;
}

// ---- The two formats

std::vector<unsigned char> TextBytes(std::string_view text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

std::string TextFromBytes(const unsigned char* bytes, std::size_t size) {
    const unsigned char* end = std::find(bytes, bytes + size, 0);
    return std::string(bytes, end);
}

std::vector<unsigned char> FileListBytes(const std::vector<std::string>& paths) {
    std::vector<unsigned char> bytes(kFileListHeaderSize, 0);
    PutLittleEndian(bytes, 0, static_cast<std::uint32_t>(kFileListHeaderSize));
    for (const std::string& path : paths) {
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    bytes.push_back(0);
    if (paths.empty()) bytes.push_back(0);
    return bytes;
}

std::optional<std::vector<std::string>> FileListFromBytes(const unsigned char* bytes, std::size_t size) {
    if (size < kFileListHeaderSize) return std::nullopt;
    const std::uint32_t offset = LittleEndianAt(bytes, 0);
    if (offset < kFileListHeaderSize || offset >= size || LittleEndianAt(bytes, 16) != 0) return std::nullopt;
    std::vector<std::string> paths;
    std::size_t at = offset;
    while (true) {
        const unsigned char* end = std::find(bytes + at, bytes + size, 0);
        if (end == bytes + size) return std::nullopt;  // a path that never ends
        if (end == bytes + at) return paths;           // the closing zero byte
        paths.emplace_back(bytes + at, end);
        at = static_cast<std::size_t>(end - bytes) + 1;
    }
}

}  // namespace orlan::clipboard
