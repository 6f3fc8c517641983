#include "OrlanShared/TransactionLevel.h"

#include "orlan/data/Connection.h"
#include "orlan/ui/EventLog.h"

namespace OrlanShared {

void CommitLevel(orlan::data::Connection& connection, long level) {
    try {
        connection.CommitTrans();
    } catch (...) {
        try {
            if (connection.TransactionLevel() >= level) connection.RollbackTrans();
        } catch (...) {
            orlan::ui::WriteCaughtFailure("a transaction whose commit failed could not be rolled back");
        }
        throw;
    }
}

}  // namespace OrlanShared
