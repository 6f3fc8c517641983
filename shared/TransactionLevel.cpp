#include "OrlanShared/TransactionLevel.h"

#include "orlan/data/Connection.h"
#include "orlan/ui/EventLog.h"

namespace OrlanShared {

void CommitLevel(orlan::data::Connection& connection, long level) {
    try {
        connection.CommitTrans();
    } catch (...) {
        // The data layer undid the level whose commit failed; one above it
        // that a routine left open goes too.
        try {
            connection.RollbackTransFrom(level);
        } catch (...) {
            orlan::ui::WriteCaughtFailure("a transaction whose commit failed could not be rolled back");
        }
        throw;
    }
}

}  // namespace OrlanShared
