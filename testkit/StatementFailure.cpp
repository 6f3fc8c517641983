#include "orlan/testkit/StatementFailure.h"

#include "orlan/data/ShownStatement.h"
#include "orlan/data/StatementWatcher.h"

namespace orlan::testkit {

class ScopedStatementFailure::Watcher : public data::StatementWatcher {
public:
    explicit Watcher(long failing) : failing_(failing) {}
    bool Allow(std::string_view) override {
        ++sent_;
        if (sent_ != failing_) return true;
        failed_ = true;
        return false;
    }
    long sent_ = 0;
    bool failed_ = false;

private:
    long failing_;
};

ScopedStatementFailure::ScopedStatementFailure(data::ConnectionPtr connection, long failing)
    : connection_(std::move(connection)), watcher_(std::make_shared<Watcher>(failing)) {
    connection_->SetStatementWatcher(watcher_);
}

ScopedStatementFailure::~ScopedStatementFailure() { connection_->SetStatementWatcher(nullptr); }

long ScopedStatementFailure::Sent() const { return watcher_->sent_; }

bool ScopedStatementFailure::Failed() const { return watcher_->failed_; }

class ScopedFailingStatements::Watcher : public data::StatementWatcher {
public:
    Watcher(std::string fragment, long occurrence, std::string sqlState)
        : fragment_(std::move(fragment)), occurrence_(occurrence), sqlState_(std::move(sqlState)) {}
    const char* RefusalSqlState() const override { return sqlState_.c_str(); }
    bool Allow(std::string_view sql) override { return AllowStatement(sql, {}); }
    // A fragment may name a value: it is looked for in the text and in the
    // text with its bound values in their places. The error log's rows are
    // never refused by their values, which quote the failing statements.
    bool AllowStatement(std::string_view sql, const std::vector<Variant>& values) override {
        const bool byValue = !values.empty() && sql.find("OrlanErrorLog") == std::string_view::npos;
        if (sql.find(fragment_) == std::string_view::npos &&
            (!byValue || data::ShownStatement(sql, values).find(fragment_) == std::string::npos))
            return true;
        if (occurrence_ != 0 && ++seen_ != occurrence_) return true;
        ++failed_;
        return false;
    }
    long failed_ = 0;

private:
    std::string fragment_;
    long occurrence_;
    std::string sqlState_;
    long seen_ = 0;
};

ScopedFailingStatements::ScopedFailingStatements(data::ConnectionPtr connection, std::string fragment,
                                                 long occurrence, std::string sqlState)
    : connection_(std::move(connection)),
      watcher_(std::make_shared<Watcher>(std::move(fragment), occurrence, std::move(sqlState))) {
    connection_->SetStatementWatcher(watcher_);
}

ScopedFailingStatements::ScopedFailingStatements(std::string fragment, long occurrence, std::string sqlState)
    : watcher_(std::make_shared<Watcher>(std::move(fragment), occurrence, std::move(sqlState))) {
    data::SetThreadStatementWatcher(watcher_);
}

ScopedFailingStatements::~ScopedFailingStatements() {
    if (connection_)
        connection_->SetStatementWatcher(nullptr);
    else
        data::SetThreadStatementWatcher(nullptr);
}

long ScopedFailingStatements::Failed() const { return watcher_->failed_; }

long ForEachFailingStatement(const data::ConnectionPtr& connection, const std::function<void()>& before,
                             const std::function<void()>& operation, const std::function<void(long)>& after) {
    long statements = 0;
    before();
    {
        ScopedStatementFailure counting(connection, 0);
        operation();
        statements = counting.Sent();
    }
    after(0);
    for (long k = 1; k <= statements; ++k) {
        before();
        {
            ScopedStatementFailure failure(connection, k);
            operation();
        }
        after(k);
    }
    return statements;
}

}  // namespace orlan::testkit
