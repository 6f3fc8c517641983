#include "HolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "orlan/data/SqliteFile.h"
#include "orlan/value/Value.h"

namespace OrlanShared::claims {
namespace {

using orlan::data::ConnectionPtr;

// A token's lock key: tokens are unique, and so, for all the claims that can
// be held at once, are 64 bits of their hash.
std::uint64_t KeyOf(const std::string& token) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : token) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The two 32-bit halves of the key, as PostgreSQL's two-key advisory locks take them.
std::vector<orlan::Variant> KeyHalves(const std::string& token) {
    const std::uint64_t key = KeyOf(token);
    return {orlan::Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32))),
            orlan::Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(key)))};
}

class AdvisoryLock final : public HolderLock {
public:
    explicit AdvisoryLock(ConnectionPtr connection) : connection_(std::move(connection)) {}

    void Take(const std::string& token) override {
        if (!Answer("SELECT pg_try_advisory_lock(?, ?)", token))
            throw std::runtime_error("the lock of a new claim is held by another session");
    }
    void Drop(const std::string& token) override { Answer("SELECT pg_advisory_unlock(?, ?)", token); }
    bool HeldElsewhere(const std::string& token) override {
        // Taken here only when nobody holds it, and given back at once.
        if (!Answer("SELECT pg_try_advisory_lock(?, ?)", token)) return true;
        Drop(token);
        return false;
    }

private:
    bool Answer(const char* sql, const std::string& token) {
        const std::vector<orlan::data::QueryResult> answers = connection_->QueryEach({{sql, KeyHalves(token)}});
        return !answers.empty() && !answers.front().rows.empty() && orlan::CBool(answers.front().rows.front().front());
    }

    ConnectionPtr connection_;
};

// SQL Server's application lock, owned by the session (not by a
// transaction): the server drops it when the session ends. Asked without
// waiting, as the advisory lock is. No SET NOCOUNT: it would outlast the
// batch and hide the counts of rows changed from the session's later
// statements; the data layer passes over the results that have no rows.
class ApplicationLock final : public HolderLock {
public:
    explicit ApplicationLock(ConnectionPtr connection) : connection_(std::move(connection)) {}

    void Take(const std::string& token) override {
        const long result = Answer("DECLARE @result INT; EXEC @result = sp_getapplock "
                                   "@Resource = ?, @LockMode = 'Exclusive', @LockOwner = 'Session', "
                                   "@LockTimeout = 0; SELECT @result",
                                   token);
        // 0 granted at once, 1 after a wait; below 0 not granted.
        if (result < 0)
            throw std::runtime_error("the lock of a new claim was not granted (sp_getapplock answered " +
                                     std::to_string(result) + ")");
    }
    void Drop(const std::string& token) override {
        const long result = Answer("DECLARE @result INT; EXEC @result = sp_releaseapplock "
                                   "@Resource = ?, @LockOwner = 'Session'; SELECT @result",
                                   token);
        if (result < 0)
            throw std::runtime_error("the lock of the claim was not given up (sp_releaseapplock answered " +
                                     std::to_string(result) + ")");
    }
    bool HeldElsewhere(const std::string& token) override {
        // Grantable to this session (1) unless another session holds it; this session's own lock is grantable.
        return Answer("SELECT APPLOCK_TEST('public', ?, 'Exclusive', 'Session')", token) == 0;
    }

private:
    long Answer(const char* sql, const std::string& token) {
        const std::vector<orlan::data::QueryResult> answers =
            connection_->QueryEach({{sql, {orlan::Variant(ResourceOf(token))}}});
        if (answers.empty() || answers.front().rows.empty())
            throw std::runtime_error("the server gave no answer about the claim's lock");
        return orlan::CLng(answers.front().rows.front().front());
    }
    // The token's key, as the other locks take it: the server compares the
    // name byte for byte and keeps at most 255 characters of it.
    static std::string ResourceOf(const std::string& token) { return fmt::format("OrlanClaim {:016x}", KeyOf(token)); }

    ConnectionPtr connection_;
};

// The process's descriptor of each lock file, open for its whole life: a
// record lock belongs to the process and goes when any descriptor of the
// file is closed, so none ever is.
int LockFileOf(const std::filesystem::path& database) {
    static std::mutex mutex;
    static auto* files = new std::map<std::string, int>;  // outlives every claim
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(database, error);
    const std::string path = (error ? database : canonical).string() + "-claims";
    std::lock_guard lock(mutex);
    if (const auto found = files->find(path); found != files->end()) return found->second;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return -1;
    files->emplace(path, descriptor);
    return descriptor;
}

class FileRecordLock final : public HolderLock {
public:
    explicit FileRecordLock(int descriptor) : descriptor_(descriptor) {}

    void Take(const std::string& token) override { Set(token, F_WRLCK); }
    void Drop(const std::string& token) override { Set(token, F_UNLCK); }
    bool HeldElsewhere(const std::string& token) override {
        // Another process's lock only: this process's own claims are known to it.
        struct flock range = RangeOf(token, F_WRLCK);
        if (::fcntl(descriptor_, F_GETLK, &range) != 0) Fail("read");
        return range.l_type != F_UNLCK;
    }

private:
    static struct flock RangeOf(const std::string& token, short type) {
        struct flock range {};
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_start = static_cast<off_t>(KeyOf(token) & 0x3FFFFFFFFFFFFFFFull);
        range.l_len = 1;
        return range;
    }
    void Set(const std::string& token, short type) {
        struct flock range = RangeOf(token, type);
        if (::fcntl(descriptor_, F_SETLK, &range) != 0) Fail(type == F_UNLCK ? "give up" : "take");
    }
    [[noreturn]] static void Fail(const char* what) {
        throw std::runtime_error(std::string("the claim's lock file could not ") + what + " a lock: " +
                                 std::strerror(errno));
    }

    int descriptor_;
};

}  // namespace

std::unique_ptr<HolderLock> HolderLock::For(const ConnectionPtr& connection) {
    // By the server the connection reaches, whichever road it takes (a URL or ODBC).
    switch (connection->Dialect()) {
        case orlan::data::SqlDialect::PostgreSql:
            return std::make_unique<AdvisoryLock>(connection);
        case orlan::data::SqlDialect::Sqlite:
            if (const auto file = orlan::data::SqliteFileOf(connection->ConnectionString())) {
                // A folder that cannot hold the lock file cannot hold the database's journal either.
                const int descriptor = LockFileOf(*file);
                if (descriptor >= 0) return std::make_unique<FileRecordLock>(descriptor);
            }
            return nullptr;
        case orlan::data::SqlDialect::SqlServer:
            return std::make_unique<ApplicationLock>(connection);
    }
    return nullptr;
}

}  // namespace OrlanShared::claims
