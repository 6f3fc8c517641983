#include "WatchedBackend.h"

#include "../ThreadState.h"

namespace orlan::data {

namespace {
std::shared_ptr<StatementWatcher>& ThreadWatcher() {
    thread_local ThreadKept<std::shared_ptr<StatementWatcher>> watcher;
    return watcher;
}
}  // namespace

void SetThreadStatementWatcher(std::shared_ptr<StatementWatcher> watcher) { ThreadWatcher() = std::move(watcher); }

std::optional<BackendError> WatchedBackend::Refusal(std::string_view sql, const std::vector<Variant>& parameters) const {
    const StatementWatcher* refusing = nullptr;
    if (watcher_ && !watcher_->AllowStatement(sql, parameters)) refusing = watcher_.get();
    const std::shared_ptr<StatementWatcher>& thread = ThreadWatcher();
    if (!refusing && thread && !thread->AllowStatement(sql, parameters)) refusing = thread.get();
    if (!refusing) return std::nullopt;
    return BackendError("The statement was made to fail by the connection's statement watcher.",
                        refusing->RefusalSqlState(), 1);
}

}  // namespace orlan::data
