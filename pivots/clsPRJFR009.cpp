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
    const std::string update = "UPDATE " + Definition().table.name + " SET SPRReferenceNumber = ";
    const std::string logon = " WHERE " + LogonCondition();
    mstrSQL = update + "WorkId" + logon + " AND WorkType = 3";
    modDataAccessHandler::ExecuteSQL(component, mstrSQL);
    mstrSQL = update + "NULL" + logon + " AND WorkType = 1 AND WorkId IS NULL";
    modDataAccessHandler::ExecuteSQL(component, mstrSQL);

    // The rows of one project and work id share their reference: it is looked up once.
    support::ScopedRecordset workItems(component);
    mstrSQL = "SELECT DISTINCT ProjectCode, WorkId FROM " + Definition().table.name + logon +
              " AND WorkType = 1 AND WorkId IS NOT NULL";
    workItems.OpenReadOnly(mstrSQL);
    for (; !workItems->IsEOF(); workItems->MoveNext()) {
        const orlan::Variant project = workItems->Fields("ProjectCode").Value();
        const std::string workId = modStringHandler::NzString(workItems->Fields("WorkId").Value());
        const std::string projectCode = modStringHandler::NzString(project);
        const std::string reference = RequestReference(projectCode, modStringHandler::NzLong(orlan::Variant(workId)));
        mstrSQL = update + support::TextLiteral(component, reference) + logon +
                  " AND WorkType = 1 AND WorkId = " + support::TextLiteral(component, workId) + " AND " +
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
