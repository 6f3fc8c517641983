#pragma once

#include <memory>

#include "RefusingBackend.h"
#include "orlan/data/StatementWatcher.h"

namespace orlan::data {

// A back end whose statements pass a watcher first: the connection's own,
// then the thread's (SetThreadStatementWatcher). Every connection's back end
// is wrapped, so that a thread's watcher sees connections opened before it.
// Beginning and committing count as statements (a commit can fail); rolling
// back never fails here, so that a test's failure can be undone.
class WatchedBackend final : public RefusingBackend {
public:
    WatchedBackend(std::unique_ptr<Backend> inner, std::shared_ptr<StatementWatcher> watcher)
        : RefusingBackend(std::move(inner)), watcher_(std::move(watcher)) {}

    void SetWatcher(std::shared_ptr<StatementWatcher> watcher) { watcher_ = std::move(watcher); }

protected:
    std::optional<BackendError> Refusal(std::string_view sql, const std::vector<Variant>& parameters) const override;
    std::optional<BackendError> TransactionRefusal(std::string_view step) const override { return Refusal(step, {}); }

private:
    std::shared_ptr<StatementWatcher> watcher_;
};

}  // namespace orlan::data
