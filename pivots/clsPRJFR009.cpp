#include "CrossTabBuilder/clsPRJFR009.h"

#include <vector>

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

clsPRJFR009::clsPRJFR009() : MgtPeriodPivot(*FindPivot("PRJFR009")) {}

std::string clsPRJFR009::Joins() const {
    const std::string& view = Definition().view;
    return " INNER JOIN Company ON " + view + ".EmployeeCompanyID = Company.CompanyID INNER JOIN Company Company_1 ON " +
           view + ".ProjectCompanyID = Company_1.CompanyID";
}

bool clsPRJFR009::AfterInsert() {
    orlan::data::Connection& connection = *ThisComponent().connection;
    bool updated = true;
    connection.BeginTrans();
    try {
        UpdateReferences();
        connection.CommitTrans();
    } catch (...) {
        ReportFailureText("-004", messages::kUpdateStepText);
        connection.RollbackTrans();
        updated = false;
    }
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
    return updated;
}

void clsPRJFR009::UpdateReferences() {
    Component& component = ThisComponent();
    const std::string& table = Definition().table.name;
    const std::string update = "UPDATE " + table + " SET SPRReferenceNumber = ";
    const std::string workItems = " WHERE " + LogonCondition() + " AND WorkType = 1 AND WorkId IS NOT NULL";
    mstrSQL = update + "WorkId WHERE " + LogonCondition() + " AND WorkType = 3";
    modDataAccessHandler::ExecuteSQL(component, mstrSQL);
    mstrSQL = update + "NULL WHERE " + LogonCondition() + " AND WorkType = 1 AND WorkId IS NULL";
    modDataAccessHandler::ExecuteSQL(component, mstrSQL);

    // Every work id must read as an SCO id (a failure stops the step). Those
    // written as the number itself are looked up by the database in one
    // statement; any other form ("007") is looked up here, once for each
    // project it is booked to.
    support::ScopedRecordset workIds(component);
    mstrSQL = "SELECT DISTINCT WorkId FROM " + table + workItems;
    workIds.OpenReadOnly(mstrSQL);
    std::vector<std::string> otherForms;
    for (; !workIds->IsEOF(); workIds->MoveNext()) {
        const std::string workId = modStringHandler::NzString(workIds->Fields("WorkId").Value());
        if (std::to_string(modStringHandler::NzLong(orlan::Variant(workId))) != workId) otherForms.push_back(workId);
    }
    std::string otherList;
    for (const std::string& workId : otherForms)
        otherList += (otherList.empty() ? "" : ", ") + support::TextLiteral(component, workId);

    // The requests of each project and SCO id, grouped once: the one request,
    // or "MULTIPLE" for several. The work ids left are the SCO ids as the
    // database writes them, so they are matched as text. A work item without
    // any request gets an empty text; only the rows still holding the single
    // space of the insert are looked at for that.
    const std::string numericForms =
        workItems + (otherList.empty() ? "" : " AND WorkId NOT IN (" + otherList + ")");
    mstrSQL = update + "Requests.Reference FROM (SELECT ProjectCode AS RequestProjectCode, CAST(SCOId AS VARCHAR(20)) "
                       "AS RequestWorkId, CASE WHEN COUNT(*) > 1 THEN " +
              support::TextLiteral(component, messages::kSeveralRequests) +
              " ELSE MAX(RequestNumber) END AS Reference FROM ProjectSCORequests GROUP BY ProjectCode, SCOId) "
              "Requests" +
              numericForms + " AND Requests.RequestProjectCode = " + table +
              ".ProjectCode AND Requests.RequestWorkId = " + table + ".WorkId";
    modDataAccessHandler::ExecuteSQL(component, mstrSQL);
    mstrSQL = update + "''" + numericForms + " AND SPRReferenceNumber = ' ' AND NOT EXISTS (SELECT 1 FROM "
                                              "ProjectSCORequests WHERE ProjectSCORequests.ProjectCode = " +
              table + ".ProjectCode AND ProjectSCORequests.SCOId = CAST(" + table + ".WorkId AS INTEGER))";
    modDataAccessHandler::ExecuteSQL(component, mstrSQL);
    if (otherList.empty()) return;

    support::ScopedRecordset bookings(component);
    mstrSQL = "SELECT DISTINCT ProjectCode, WorkId FROM " + table + workItems + " AND WorkId IN (" + otherList + ")";
    bookings.OpenReadOnly(mstrSQL);
    for (; !bookings->IsEOF(); bookings->MoveNext()) {
        const orlan::Variant project = bookings->Fields("ProjectCode").Value();
        const std::string workId = modStringHandler::NzString(bookings->Fields("WorkId").Value());
        const std::string projectCode = modStringHandler::NzString(project);
        const std::string reference = RequestReference(projectCode, modStringHandler::NzLong(orlan::Variant(workId)));
        mstrSQL = update + support::TextLiteral(component, reference) + workItems + " AND WorkId = " +
                  support::TextLiteral(component, workId) + " AND " +
                  (project.IsNull() ? "ProjectCode IS NULL" : "ProjectCode = " + support::TextLiteral(component, projectCode));
        modDataAccessHandler::ExecuteSQL(component, mstrSQL);
    }
}

std::string clsPRJFR009::RequestReference(const std::string& projectCode, long scoId) {
    Component& component = ThisComponent();
    support::ScopedRecordset requests(component);
    mstrSQL = "SELECT RequestNumber FROM ProjectSCORequests WHERE ProjectCode = " +
              support::TextLiteral(component, projectCode) + " AND SCOId = " + std::to_string(scoId);
    requests.OpenReadOnly(mstrSQL);
    if (requests.Empty()) return "";
    if (requests->RecordCount() > 1) return messages::kSeveralRequests;
    return modStringHandler::NzString(requests->Fields("RequestNumber").Value());
}

}  // namespace CrossTabBuilder
