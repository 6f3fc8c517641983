/*
 * Runs the staging statements on the component's connection and keeps the record of what was run
 * and what failed. Run and FirstValue store their SQL before executing it, so that ReportFailure,
 * called from a catch block, can log it. BeginStaging and EndStaging enclose a transaction and
 * turn their own failures into reports.
 */
#include "HandlerState.h"

#include <cstdlib>
#include <unistd.h>

#include "OrlanShared/TransactionLevel.h"
#include "OrlanShared/modErrorHandler.h"
#include "ScheduleSync/ScheduleSync.h"
#include "orlan/data/Command.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"

namespace ScheduleSync::modMSPDataUpdateHandler {

// Each thread has its own state, like the component, so it needs no lock; counts made on one
// thread are not seen on another.
HandlerState& State() {
    thread_local HandlerState state;
    return state;
}

// Call it only inside a catch block, as it reports the exception in flight. Step "-002" is logged
// as COMMD024-002. If reading the plan failed, the statement logged is simply the last one stored.
void ReportFailure(const char* step, const char* routineText) {
    ++State().failures;
    OrlanShared::modErrorHandler::ReportCurrentError(
        ThisComponent(), std::string("COMMD024") + step,
        std::string(":- Orlantek<->Microsoft Project Integration Error - ") + routineText, State().statementText);
}

orlan::data::Connection& StagingConnection() {
    OrlanShared::Component& component = ThisComponent();
    if (!component.connection) throw orlan::RuntimeError(91, "ScheduleSync", "Object variable or With block variable not set");
    return *component.connection;
}

OrlanShared::support::RowInserts StagingRows(std::string table, std::vector<std::string> columns) {
    OrlanShared::support::RowInserts rows(StagingConnection(), std::move(table), std::move(columns));
    rows.KeepStatementIn(State().statementText);
    return rows;
}

long Run(const std::string& sql, const std::vector<orlan::Variant>& values) {
    State().statementText = sql;
    return StagingConnection().Execute(sql, values);
}

// Null can mean no row or a Null in the row; callers cannot tell them apart. MAX over an empty
// table gives the second.
orlan::Variant FirstValue(const std::string& sql, const std::vector<orlan::Variant>& values) {
    State().statementText = sql;
    orlan::data::Command command;
    command.ActiveConnection = ThisComponent().connection;
    command.CommandText = sql;
    for (const orlan::Variant& value : values)
        command.Parameters().Append(orlan::data::Command::CreateParameter("", orlan::data::adVariant,
                                                                          orlan::data::adParamInput, 0, value));
    orlan::data::RecordsetPtr rows = command.Execute();
    if (!rows || rows->IsEOF()) return orlan::Variant::Null();
    return rows->Fields(0L).Value();
}

orlan::Date NowToTheSecond() {
    orlan::DateParts parts = orlan::SplitDate(orlan::Now());
    return orlan::JoinDate(parts);
}

long BeginStaging() {
    try {
        return ThisComponent().connection->BeginTrans();
    } catch (...) {
        ReportFailure("-S01", "BeginStaging.");
        return 0;
    }
}

void EndStaging(long level, bool whole) {
    // Level 0 means BeginStaging failed, so there is nothing to end.
    if (level == 0) return;
    orlan::data::Connection& connection = *ThisComponent().connection;
    try {
        if (whole)
            OrlanShared::CommitLevel(connection, level);
        else
            connection.RollbackTransFrom(level);
    } catch (...) {
        ReportFailure("-S02", "EndStaging.");
    }
}

std::string MachineID() {
    char host[256] = {};
    // Leaving out the last byte keeps the name terminated even if it is cut short.
    if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string user;
    // The first variable that is set and not empty wins. Host "plan01" and user "eva" give
    // "plan01\eva"; with no user found the id ends in the backslash.
    for (const char* name : {"USERNAME", "USER", "LOGNAME"})
        if (const char* value = std::getenv(name); value && *value) {
            user = value;
            break;
        }
    return std::string(host) + "\\" + user;
}

}  // namespace ScheduleSync::modMSPDataUpdateHandler
