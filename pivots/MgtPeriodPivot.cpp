#include "CrossTabBuilder/MgtPeriodPivot.h"

#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/LineWeeks.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modStringHandler.h"
#include "PivotRowOrder.h"
#include "SalesPivotDefinitions.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {
// The run-time error of a read past the last row.
constexpr long kMgtPeriodNoCriteria = 3021;
// The steps the progress bar is set for.
constexpr std::int32_t kMgtPeriodSteps = 3;
}  // namespace

orlan::data::Statement MgtPeriodPivot::BuildInsert(orlan::data::Recordset& criteria) {
    Component& component = ThisComponent();
    const PivotDefinition& pivot = Definition();
    const std::string& view = pivot.view;
    orlan::data::Statement condition = EmployeeCompanyCondition(criteria, CallingObjectID(), "Company");
    if (FiltersProjectCompany()) AddCondition(condition, ProjectCompanyCondition(criteria, CallingObjectID(), "Company_1"));
    const orlan::Variant from = DateBound(criteria["FromServiceOrWeekEndDate"].Value(), messages::kNoDayBound);
    const orlan::Variant to = DateBound(criteria["ToServiceOrWeekEndDate"].Value(), messages::kNoDayBound);
    AddCondition(condition, {view + ".\"Todays Date\" >= ?", {from}});
    AddCondition(condition, {view + ".\"Todays Date\" <= ?", {to}});
    // The days' weeks too, so that the lines are found by the index of their weeks, not read one and all.
    AddCondition(condition, support::WeeksOfDaysIn(view + "." + WeekEndColumn(), from.AsDate(), to.AsDate()));
    AddCondition(condition, {view + "." + ProcessTypeColumn() + " = ?", {orlan::Variant(messages::kChargeProcessType)}});
    // Exactly "Posted": any other text, another letter case included, asks for all hours.
    if (modStringHandler::NzString(criteria["PostedOrAllHours"].Value()) == messages::kPostedHoursOnly)
        AddCondition(condition, {view + ".tiasProcessIsPosted <> 0", {}});

    std::string targets = pivot.table.userColumn + ", " + pivot.table.pidColumn;
    orlan::data::Statement sources = support::LogonValues(component);
    for (const PivotColumn& column : pivot.columns) {
        targets += ", " + column.workColumn;
        sources.sql += ", " + ColumnSourceSql(column);
    }
    orlan::data::Statement rows{" FROM " + view + Joins() + " WHERE ", {}};
    AppendStatement(rows, condition);
    KeepRowCount("SELECT COUNT(*)" + rows, LinesOfDaysCount("DAYSHEETDETAIL", from.AsDate(), to.AsDate()));
    orlan::data::Statement insert{"INSERT INTO " + pivot.table.name + " (" + targets + ") SELECT " + sources.sql,
                                  sources.parameters};
    AppendStatement(insert, rows);
    // After the logon's user id and PID.
    insert.sql += OrderBySelectPlaces(3, 2 + pivot.columns.size());
    return insert;
}

std::string MgtPeriodPivot::ColumnSourceSql(const PivotColumn& column) const {
    // The views' whole numbers go into the table's whole-number columns as
    // they are: a cast through an exact number would cost every row two
    // conversions and change no value.
    if (column.kind != PivotColumnKind::Number) return MappedSourceSql(Definition(), column);
    PivotColumn asIs = column;
    asIs.kind = PivotColumnKind::Text;
    return MappedSourceSql(Definition(), asIs);
}

bool MgtPeriodPivot::Generate() {
    Component& component = ThisComponent();
    support::ScopedRecordset criteria(component);
    orlan::data::Statement insert;
    try {
        criteria.Ptr() = modMainMenu::GetMainMenu(component, CallingObjectID());
        if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kMgtPeriodNoCriteria, messages::kNoCriteriaRow);
        KeepRowCount({});
        insert = BuildInsert(*criteria);
        criteria.Close();
        // Nothing is cleared or written for rows that would be too many.
        RequireRoomForInsert();

        DisplayProgress(messages::kPreparingPivot);
        if (!ClearRows()) orlan::Raise(kMgtPeriodNoCriteria, messages::kClearingFailed);
        if (mobjProgressBar) {
            DisplayProgress(messages::kGeneratingPivot);
            mobjProgressBar->pInitialiseProgressBar(nullptr, kMgtPeriodSteps);
            mobjProgressBar->pIncrementProgressBar();
        }
        orlan::ui::DoEvents();
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
    return WriteRows(insert);
}

bool MgtPeriodPivot::WriteRows(const orlan::data::Statement& insert) {
    Component& component = ThisComponent();
    orlan::data::Connection* connection = component.connection.get();
    bool began = false;
    try {
        mstrSQL = insert;
        // Without a connection the executor below raises the failure.
        if (connection) {
            connection->BeginTrans();
            began = true;
        }
        modDataAccessHandler::ExecuteSQL(component, mstrSQL.sql, mstrSQL.parameters);
        if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        orlan::ui::DoEvents();
        const bool finished = AfterInsert();
        connection->CommitTrans();
        return finished;
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        if (began && connection->TransactionLevel() > 0) connection->RollbackTrans();
        return false;
    }
}

}  // namespace CrossTabBuilder
