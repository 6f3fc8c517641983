#include "CommitGroup.h"

#include "orlan/data/Connection.h"
#include "orlan/ui/EventLog.h"

namespace CycleCloser::periodend {

PostingCommitGroup::PostingCommitGroup(orlan::data::Connection& connection, std::string what, int unitsPerCommit)
    : connection_(connection), what_(std::move(what)), unitsPerCommit_(unitsPerCommit) {}

PostingCommitGroup::~PostingCommitGroup() {
    if (open_) RollBack();
}

// Undoes the group's open transaction; one that cannot be undone (a lost
// connection) is told, since the failure that got here is being reported.
void PostingCommitGroup::RollBack() {
    try {
        connection_.RollbackTransFrom(level_);
    } catch (...) {
        orlan::ui::WriteCaughtFailure("CycleCloser: a group of " + what_ + " could not be rolled back");
    }
}

void PostingCommitGroup::Enter() {
    if (open_) return;
    level_ = connection_.BeginTrans();
    open_ = true;
}

void PostingCommitGroup::Done() {
    if (++units_ >= unitsPerCommit_) Commit();
}

void PostingCommitGroup::Commit() {
    if (!open_) return;
    open_ = false;
    units_ = 0;
    // A commit that fails has undone the group's level.
    connection_.CommitTrans();
}

}  // namespace CycleCloser::periodend
