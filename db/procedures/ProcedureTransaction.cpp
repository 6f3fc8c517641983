#include "ProcedureTransaction.h"

namespace orlan::procedures {

void InTransaction(data::Connection& connection, const std::function<void()>& work) {
    const long level = connection.BeginTrans();
    try {
        work();
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
}

}  // namespace orlan::procedures
