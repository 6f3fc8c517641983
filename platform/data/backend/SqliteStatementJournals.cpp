#include "SqliteStatementJournals.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <soci/sqlite3/soci-sqlite3.h>  // declares the SQLite interface in namespace sqlite_api

namespace orlan::data {
using namespace sqlite_api;

namespace {

// SQLite keeps the first 64 KB of a statement journal in memory and writes
// the rest to a temporary file: every large update inside a transaction
// wrote each page it changed a second time. Its own setting for a larger
// threshold cannot be used: it moves the journal to its file in one write,
// which the Unix file layer refuses past 128 KB, and the statement fails with
// "database or disk is full". So the file SQLite opens for the rest is kept
// here, in memory up to the bound and moved into a real temporary file past it.
constexpr std::size_t kPieceBytes = 64 * 1024;
struct Journal {
    std::vector<unsigned char> bytes;      // the content while in memory
    std::unique_ptr<unsigned char[]> real; // the temporary file once moved there
    sqlite3_file* RealFile() const { return reinterpret_cast<sqlite3_file*>(real.get()); }
    int flags = 0;
};

struct JournalFile {
    sqlite3_file file;  // first, as SQLite sees it
    Journal* journal;
};

sqlite3_vfs* gBase = nullptr;  // the file layer that was the default
sqlite3_vfs gLayer;             // this one: the same but for statement journals
std::size_t gBound = 0;

Journal& Of(sqlite3_file* file) { return *reinterpret_cast<JournalFile*>(file)->journal; }

int MoveToRealFile(Journal& journal) {
    auto real = std::make_unique<unsigned char[]>(static_cast<std::size_t>(gBase->szOsFile));
    auto* file = reinterpret_cast<sqlite3_file*>(real.get());
    file->pMethods = nullptr;
    int code = gBase->xOpen(gBase, nullptr, file, journal.flags, nullptr);
    // In pieces: the Unix file layer writes at most 128 KB a call and takes a
    // larger write for a full disk.
    for (std::size_t at = 0; code == SQLITE_OK && at < journal.bytes.size(); at += kPieceBytes) {
        const std::size_t piece = std::min(kPieceBytes, journal.bytes.size() - at);
        code = file->pMethods->xWrite(file, journal.bytes.data() + at, static_cast<int>(piece),
                                      static_cast<sqlite3_int64>(at));
    }
    if (code != SQLITE_OK) {
        if (file->pMethods != nullptr) file->pMethods->xClose(file);
        return code;
    }
    journal.real = std::move(real);
    std::vector<unsigned char>().swap(journal.bytes);
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    Journal* journal = &Of(file);
    const int code = journal->real ? journal->RealFile()->pMethods->xClose(journal->RealFile()) : SQLITE_OK;
    delete journal;
    file->pMethods = nullptr;
    return code;
}

int Read(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
    Journal& journal = Of(file);
    if (journal.real) return journal.RealFile()->pMethods->xRead(journal.RealFile(), into, amount, offset);
    const auto size = static_cast<sqlite3_int64>(journal.bytes.size());
    const auto available = static_cast<int>(std::clamp<sqlite3_int64>(size - offset, 0, amount));
    if (available > 0) std::memcpy(into, journal.bytes.data() + offset, static_cast<std::size_t>(available));
    if (available == amount) return SQLITE_OK;
    // As a file reads past its end: what is missing reads as zeros.
    std::memset(static_cast<unsigned char*>(into) + available, 0, static_cast<std::size_t>(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
    Journal& journal = Of(file);
    const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(amount);
    if (!journal.real && end > gBound) {
        if (const int code = MoveToRealFile(journal); code != SQLITE_OK) return code;
    }
    if (journal.real) return journal.RealFile()->pMethods->xWrite(journal.RealFile(), from, amount, offset);
    try {
        if (end > journal.bytes.size()) journal.bytes.resize(end);
    } catch (const std::bad_alloc&) {
        return SQLITE_IOERR_NOMEM;  // the statement fails, and says why
    }
    std::memcpy(journal.bytes.data() + offset, from, static_cast<std::size_t>(amount));
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    Journal& journal = Of(file);
    if (journal.real) return journal.RealFile()->pMethods->xTruncate(journal.RealFile(), size);
    if (static_cast<std::size_t>(size) < journal.bytes.size()) journal.bytes.resize(static_cast<std::size_t>(size));
    return SQLITE_OK;
}

int Sync(sqlite3_file* file, int flags) {
    Journal& journal = Of(file);
    return journal.real ? journal.RealFile()->pMethods->xSync(journal.RealFile(), flags) : SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    Journal& journal = Of(file);
    if (journal.real) return journal.RealFile()->pMethods->xFileSize(journal.RealFile(), size);
    *size = static_cast<sqlite3_int64>(journal.bytes.size());
    return SQLITE_OK;
}

// A statement journal belongs to one handle: there is nothing to lock.
int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return 0; }
int DeviceCharacteristics(sqlite3_file*) { return 0; }

const sqlite3_io_methods kJournalMethods = {
    1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Lock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if (name != nullptr || (flags & SQLITE_OPEN_SUBJOURNAL) == 0) return gBase->xOpen(gBase, name, file, flags, outFlags);
    auto* journal = new (std::nothrow) Journal;
    if (journal == nullptr) {
        file->pMethods = nullptr;
        return SQLITE_NOMEM;
    }
    journal->flags = flags;
    reinterpret_cast<JournalFile*>(file)->journal = journal;
    file->pMethods = &kJournalMethods;
    if (outFlags != nullptr) *outFlags = flags;
    return SQLITE_OK;
}

}  // namespace

int KeepStatementJournalsInMemory(std::size_t boundBytes) {
    static const int installed = [boundBytes] {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        if (base == nullptr) return SQLITE_ERROR;
        gBase = base;
        gBound = boundBytes;
        gLayer = *base;
        gLayer.szOsFile = std::max(base->szOsFile, static_cast<int>(sizeof(JournalFile)));
        gLayer.zName = "orlan-statement-journals";
        gLayer.pNext = nullptr;
        gLayer.xOpen = Open;
        return sqlite3_vfs_register(&gLayer, 1);
    }();
    return installed;
}

}  // namespace orlan::data
