#include "CrossTabBuilder/clsPRJFR009.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

clsPRJFR009::clsPRJFR009() : MgtPeriodPivot(*FindPivot("PRJFR009")) {}

namespace {
// The work table's reference before the update step has set it.
constexpr const char* kNotYetSet = "' '";

// A condition that holds only for texts that are a whole number as the
// number itself writes it ("7", not "007" or "+7"), short enough to be one:
// those match an SCO id as text. Any other work id is left to the update step.
std::string PlainNumberCondition(const std::string& text) {
    std::string digitsRemoved = text;
    for (char digit = '0'; digit <= '9'; ++digit)
        digitsRemoved = "REPLACE(" + digitsRemoved + ", '" + std::string(1, digit) + "', '')";
    // One to nine characters, the first no 0, written as every server reads it.
    return "(" + text + " = '0' OR (" + text + " LIKE '_%' AND " + text + " NOT LIKE '__________%' AND " + text +
           " NOT LIKE '0%' AND " + digitsRemoved + " = ''))";
}
}  // namespace

std::string clsPRJFR009::Joins() const {
    const std::string& view = Definition().view;
    // The requests of each project and SCO id, grouped once: the one request,
    // or "MULTIPLE" for several; matched to a work item's id as text.
    return " INNER JOIN Company ON " + view + ".EmployeeCompanyID = Company.CompanyID INNER JOIN Company Company_1 ON " +
           view + ".ProjectCompanyID = Company_1.CompanyID LEFT JOIN (SELECT ProjectCode AS RequestProjectCode, "
                  "CAST(SCOId AS VARCHAR(20)) AS RequestWorkId, CASE WHEN COUNT(*) > 1 THEN '" +
           std::string(messages::kSeveralRequests) + "' ELSE MAX(RequestNumber) END AS Reference FROM ProjectSCORequests GROUP BY ProjectCode, SCOId) Requests ON " +
           view + ".\"Work Type\" = 1 AND Requests.RequestProjectCode = " + view +
           ".\"Project Code\" AND Requests.RequestWorkId = " + view + ".\"Work Id\"";
}

std::string clsPRJFR009::ColumnSourceSql(const PivotColumn& column) const {
    if (column.workColumn != "SPRReferenceNumber") return MgtPeriodPivot::ColumnSourceSql(column);
    // The reference the update step gives each row, written with the copy: a
    // work item's request (empty without one, Null without a work id), the
    // work id of work type 3. A work id of another form keeps the space.
    const std::string& view = Definition().view;
    const std::string workId = view + ".\"Work Id\"";
    return "CASE " + view + ".\"Work Type\" WHEN 3 THEN " + workId + " WHEN 1 THEN CASE WHEN " + workId +
           " IS NULL THEN NULL WHEN Requests.Reference IS NOT NULL THEN Requests.Reference WHEN " +
           PlainNumberCondition(workId) + " THEN '' ELSE " + kNotYetSet + " END ELSE " + kNotYetSet + " END";
}

bool clsPRJFR009::AfterInsert() {
    orlan::data::Connection& connection = *ThisComponent().connection;
    bool updated = true;
    const long level = connection.BeginTrans();
    try {
        UpdateOtherReferences();
        connection.CommitTrans();
    } catch (...) {
        ReportFailureText("-004", messages::kUpdateStepText);
        connection.RollbackTransFrom(level);
        updated = false;
    }
    // A failed step leaves every row's reference as the insert of the Part
    // writes it; what this raises undoes the insert too.
    if (!updated) {
        const orlan::data::Statement logon = LogonCondition();
        mstrSQL = {"UPDATE " + Definition().table.name + " SET SPRReferenceNumber = " + kNotYetSet + " WHERE " +
                       logon.sql + " AND WorkType IN (1, 3)",
                   logon.parameters};
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL.sql, mstrSQL.parameters);
    }
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
    return updated;
}

void clsPRJFR009::UpdateOtherReferences() {
    // Every work id must read as an SCO id (a failure stops the step); those
    // in any other form than the number itself ("007") are looked up here,
    // once for each project they are booked to.
    Component& component = ThisComponent();
    const std::string& table = Definition().table.name;
    const orlan::data::Statement logon = LogonCondition();
    const std::string workItems = " WHERE " + logon.sql + " AND WorkType = 1 AND WorkId IS NOT NULL";
    support::ScopedRecordset bookings(component);
    mstrSQL = {"SELECT DISTINCT ProjectCode, WorkId FROM " + table + workItems + " AND SPRReferenceNumber = " + kNotYetSet,
               logon.parameters};
    bookings.OpenReadOnly(mstrSQL);
    for (; !bookings->IsEOF(); bookings->MoveNext()) {
        const orlan::Variant project = bookings->Fields("ProjectCode").Value();
        const std::string workId = modStringHandler::NzString(bookings->Fields("WorkId").Value());
        const std::string projectCode = modStringHandler::NzString(project);
        const std::string reference = RequestReference(projectCode, modStringHandler::NzLong(orlan::Variant(workId)));
        // The reference's value comes before the condition's.
        mstrSQL = {"UPDATE " + table + " SET SPRReferenceNumber = ?" + workItems + " AND WorkId = ? AND " +
                       (project.IsNull() ? "ProjectCode IS NULL" : "ProjectCode = ?"),
                   {orlan::Variant(reference)}};
        mstrSQL.parameters.insert(mstrSQL.parameters.end(), logon.parameters.begin(), logon.parameters.end());
        mstrSQL.parameters.emplace_back(workId);
        if (!project.IsNull()) mstrSQL.parameters.emplace_back(projectCode);
        modDataAccessHandler::ExecuteSQL(component, mstrSQL.sql, mstrSQL.parameters);
    }
}

std::string clsPRJFR009::RequestReference(const std::string& projectCode, long scoId) {
    Component& component = ThisComponent();
    support::ScopedRecordset requests(component);
    mstrSQL = {"SELECT RequestNumber FROM ProjectSCORequests WHERE ProjectCode = ? AND SCOId = ?",
               {orlan::Variant(projectCode), orlan::Variant(scoId)}};
    requests.OpenReadOnly(mstrSQL);
    if (requests.Empty()) return "";
    if (requests->RecordCount() > 1) return messages::kSeveralRequests;
    return modStringHandler::NzString(requests->Fields("RequestNumber").Value());
}

}  // namespace CrossTabBuilder
