// Section 12 "Plan": the plans' hours per employee, project and task of
// each week, from the time usage rows the plans write for the logon.
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "AnalysisSupport.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/PlanTimeUsage.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace analysis = timesheetanalysis;
using OrlanShared::Component;
using orlan::Variant;

namespace {

// The task's unique id as the text columns of a plan row hold it.
Variant PlanTaskText(const Variant& taskUID) {
    // A missing id stays Null instead of becoming a text.
    return taskUID.IsNull() ? Variant::Null() : Variant(orlan::CStr(taskUID));
}

}  // namespace

// The time usage rows written here are what GeneratePlan reads, so this has to run first. True
// means that the build call returned, not that it produced rows.
bool clsHRMFC023::pGenerateWorkfilePlanAssignments() {
    try {
        const analysis::AnalysisCriteria& criteria = ReportCriteria();
        // The member is empty when CreatePlanTimeUsage gave no object; the error raised here is
        // reported below as -P01.
        if (!mobjMSPPlanTime) orlan::Raise(91, messages::kNoPlanTime);
        mobjMSPPlanTime->pSetProgressBar(mobjProgressBar);
        const orlan::Date begin = orlan::CDate(criteria.beginDate);
        const orlan::Date end = orlan::CDate(criteria.endDate);
        // The plans report their own failures; an empty plan section follows.
        mobjMSPPlanTime->pBuildTimeUsagePlanAnalysisWorkfile(begin, end, true);
        return true;
    } catch (...) {
        ReportFailure("-P01", messages::kErrorGeneratingPlanAssignments);
        return false;
    }
}

bool clsHRMFC023::pGenerateWorkfilePlan() {
    bool result = false;
    try {
        result = GeneratePlan();
    } catch (...) {
        ReportFailure("-P02", messages::kErrorGeneratingPlan);
        result = false;
    }
    // ReleaseWorkfile stands on the left so that it also runs after a failed or cancelled pass.
    // With the operands swapped, && would skip it and the rows still held would not be written.
    return ReleaseWorkfile() && result;
}

bool clsHRMFC023::GeneratePlan() {
    Component& component = ThisComponent();
    // Makes this pass read its week days afresh instead of reusing those of an earlier pass.
    loadedWeekEnd_.reset();
    // The criteria are not used below, but loading them also builds the option texts that
    // SetCommonColumns writes into every row.
    if (!mbolCriteriaLoaded) LoadReportCriteria();
    // The first four sort columns are the line key. Rows of one line must be adjacent, since a
    // line is closed as soon as the key changes; another order would split it into several work
    // rows.
    mStatement = {"SELECT * FROM wkProjectPlanAnalysisDetail WHERE wkfuSystemUserID = ? AND wkfuSystemPID = ? "
                  "AND wkfuMode = 'USAGE' ORDER BY wkfuWeekEndDate, wkfuEmployeeNumber, wkfuProjectCode, wkfuTask_UID, "
                  "wkfuDate",
                  {component.vstrSystemUserID, component.vlngPID}};
    support::ScopedRecordset plan(component);
    plan.OpenReadOnly(mStatement);
    if (plan.Empty()) return true;
    // Moving to the last record first lets RecordCount cover the whole set. The extra one is the
    // step taken before the loop: 20 records give a count of 21, used up by 1 + 20 increments.
    plan->MoveLast();
    InitialiseProgress(static_cast<std::int32_t>(plan->RecordCount() + 1));
    plan->MoveFirst();
    IncrementProgress();
    ClearLineDayArrays();
    // The first record's key is set before the loop, so that record does not count as a change and
    // no empty line is added ahead of it.
    SetPlanLineKey(*plan);

    support::CommittedStep step(*component.connection);
    OpenWorkfile();
    for (; !plan->IsEOF(); plan->MoveNext()) {
        if (PlanLineKeyChanged(*plan)) {
            // The order matters: the finished line is added from line_ and the day hours before
            // both are replaced by those of the new line.
            AddPlanHoursRow();
            SetPlanLineKey(*plan);
            ClearLineDayArrays();
        }
        const orlan::Date day = orlan::CDate((*plan)["wkfuDate"].Value());
        // Finds the day's position by comparing dates. With the week's days running from the 1st
        // to the 7th, hours dated the 3rd go to index 3; a date outside the loaded days is left
        // out.
        for (std::size_t d = 1; d <= 7; ++d)
            if (mdteWeekDays[d] == day) mdblDayHours[d] = orlan::CDbl((*plan)["wkfuPlanWorkHours"].Value());
        IncrementProgress();
        // A cancelled pass keeps the rows it finished.
        if (mbooCancelProcessing) {
            step.Commit();
            return false;
        }
    }
    // The last line has no following record to close it, so it is added here. The rows are then
    // written before the step is committed.
    AddPlanHoursRow();
    WriteWorkRows();
    step.Commit();
    orlan::ui::DoEvents();
    return true;
}

// Fills line_ from the current record. The descriptive fields come from the first record of a line
// and are not compared afterwards. Loading the week's days here also replaces mStatement.
void clsHRMFC023::SetPlanLineKey(orlan::data::Recordset& plan) {
    namespace text = OrlanShared::modStringHandler;
    line_.weekEndDate = orlan::CDate(plan["wkfuWeekEndDate"].Value());
    line_.employeeNumber = orlan::CStr(plan["wkfuEmployeeNumber"].Value());
    line_.itemNumber = text::NzLong(plan["wkfuTask_UID"].Value());
    LoadWeekDays(line_.weekEndDate);
    line_.projectCode = orlan::CStr(plan["wkfuProjectCode"].Value());
    line_.serviceID = PlanTaskText(plan["wkfuTask_UID"].Value());
    line_.workId = line_.serviceID;
    line_.activity = Variant(orlan::CStr(plan["wkfuTaskName"].Value()));
    line_.employeeName = text::NzString(plan["wkfuEmployeeName"].Value());
    line_.projectTitle = text::NzString(plan["wkfuProjectTitle"].Value());
    line_.customerName = text::NzString(plan["wkfuCustomerName"].Value());
    line_.customerCode = text::NzString(plan["wkfuCustomerCode"].Value());
    // line_ is reused from line to line, so a field without a plan value is cleared explicitly.
    line_.serviceDescription.clear();
    line_.workTypeDescription = messages::kPlanTask;
}

// Converts each key field exactly as SetPlanLineKey does. Changing a conversion in one place only
// could make every record look like a new line.
bool clsHRMFC023::PlanLineKeyChanged(orlan::data::Recordset& plan) const {
    return orlan::CDate(plan["wkfuWeekEndDate"].Value()) != line_.weekEndDate ||
           orlan::CStr(plan["wkfuEmployeeNumber"].Value()) != line_.employeeNumber ||
           orlan::CStr(plan["wkfuProjectCode"].Value()) != line_.projectCode ||
           OrlanShared::modStringHandler::NzLong(plan["wkfuTask_UID"].Value()) != line_.itemNumber;
}

// Handles its own failures, so one line that cannot be built is reported and the pass goes on with
// the next. AddWorkRow receives the same step and text for a row that is refused when written.
void clsHRMFC023::AddPlanHoursRow() {
    try {
        OrlanShared::support::NamedRow row;
        SetCommonColumns(row, line_.weekEndDate, line_.employeeNumber, line_.itemNumber, analysis::kPlanLine,
                         messages::kSectionPlan);
        row["wktrProjectCode"] = Variant(line_.projectCode);
        row["wktrServiceID"] = line_.serviceID;
        row["wktrActivity"] = line_.activity;
        row["wktrWorkType"] = Variant(std::string("0"));
        row["wktrWorkId"] = line_.workId;
        row["wktrWorkTypeDescription"] = Variant(line_.workTypeDescription);
        double total = 0;
        // Adds up the seven days, so 7.5 hours on each of two days gives a total of 15. Plan lines
        // are written as not billable and with an empty charge basis on every day.
        for (std::size_t d = 1; d <= 7; ++d) {
            total += mdblDayHours[d];
            row["wktrBillable" + std::to_string(d)] = Variant(false);
            row["wktrServiceChargeBasis" + std::to_string(d)] = Variant(std::string());
        }
        SetDayColumns(row, mdblDayHours, total);
        row["wktrEmployeeName"] = Variant(line_.employeeName);
        row["wktrProjectTitle"] = Variant(line_.projectTitle);
        row["wktrCustomerName"] = Variant(line_.customerName);
        row["wktrCustomerCode"] = Variant(line_.customerCode);
        row["wktrServiceDescription"] = Variant(std::string());
        AddWorkRow(row, "-P03", messages::kErrorAddingPlan);
    } catch (...) {
        ReportFailure("-P03", messages::kErrorAddingPlan);
    }
}

}  // namespace AnalyticsBuilder
