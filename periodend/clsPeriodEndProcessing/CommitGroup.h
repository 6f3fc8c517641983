#pragma once

// Postings made durable together. Each posted unit (a timesheet, an invoice,
// a reversed line) still posts whole or not at all in a transaction level of
// its own, rolled back alone when it fails; the group commits every few
// units, so that a run waits for the disk once a group rather than once a
// unit. A run that stops commits what it posted.
#include <string>

namespace orlan::data {
class Connection;
}

namespace CycleCloser::periodend {

class PostingCommitGroup {
public:
    // what names the units in the event log when a rollback fails.
    PostingCommitGroup(orlan::data::Connection& connection, std::string what, int unitsPerCommit = 50);
    ~PostingCommitGroup();
    PostingCommitGroup(const PostingCommitGroup&) = delete;
    PostingCommitGroup& operator=(const PostingCommitGroup&) = delete;

    // Opens the group's transaction when none is open.
    void Enter();
    // One unit done: commits when the group is full.
    void Done();
    void Commit();

private:
    void RollBack();

    orlan::data::Connection& connection_;
    std::string what_;
    int unitsPerCommit_;
    long level_ = 0;
    bool open_ = false;
    int units_ = 0;
};

}  // namespace CycleCloser::periodend
