#include "orlan/testkit/ComponentTest.h"

#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Value.h"

namespace orlan::testkit {

OrlanShared::CallerContext TestCallerContext(const TestDatabase& db, bool displayErrors) {
    OrlanShared::CallerContext context;
    context.vstrDatabaseConnection = db.ConnectionString();
    context.vstrSystemUserID = "tester";
    context.vlngPID = 4242;
    context.vstrDBtype = OrlanShared::kSqlServer;
    context.vstrOrlanDateEntryFormat = "dd/mm/yyyy";
    context.vstrCallingObjectID = "TSTFM001";
    context.vbooDisplayErrorMessage = displayErrors;
    context.vstrOrlanBuildNumber = "7.1.0";
    context.vstrOrlanBuildDate = "2019-07-01";
    context.vlngCompanyID = 1;
    context.vstrCurrencyCode = "AUD";
    return context;
}

std::vector<ErrorLogRow> ReadErrorLog(const data::ConnectionPtr& connection) {
    data::Recordset rs;
    rs.Open("SELECT * FROM OrlanErrorLog ORDER BY ErrorLogID", connection);
    std::vector<ErrorLogRow> rows;
    auto text = [&](const char* field) { return rs[field].Value().IsNull() ? std::string() : CStr(rs[field]); };
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rows.push_back({text("ErrorPoint"), rs["ErrorNumber"].Value().IsNull() ? 0 : CLng(rs["ErrorNumber"]),
                        text("ErrorDescription"), text("ErrorDetail1"), text("ErrorObjectID"),
                        text("ErrorSystemUserID"), text("ErrorBuildNumber"), rs["ErrorBuildDate"].Value()});
    }
    return rows;
}

void ForgetConnection(OrlanShared::Component& component) {
    component.connection.reset();
    component.storedConnectionText.clear();
}

ComponentTest::ComponentTest(TestDatabase::SqliteStorage storage)
    : DatabaseTest(storage), context(TestCallerContext(db)) {
    procedures::EnsureRegistered();
}

std::vector<std::string> ComponentTest::ErrorPoints() const {
    std::vector<std::string> points;
    for (const auto& row : ErrorLog()) points.push_back(row.point);
    return points;
}

void ComponentTest::Insert(const std::string& table, TestRow defaults, const TestRow& changes) const {
    InsertTestRow(*db.Connection(), table, WithChanges(std::move(defaults), changes));
}

}  // namespace orlan::testkit
