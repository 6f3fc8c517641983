#pragma once

namespace orlan::data {
class Connection;
}

namespace OrlanShared {

// Commits the connection's transaction level `level`. When the commit fails,
// the level, if the back end left it open, is rolled back before the failure
// goes on to the caller, so that nothing the caller writes next (its log
// entry included) joins a transaction that will never be committed.
void CommitLevel(orlan::data::Connection& connection, long level);

}  // namespace OrlanShared
