// The plan analysis of one project: its mirrored plan's time-phased values
// read in one statement, each kept value put on its day and gathered into the
// analysis rows, which are written when the walk ends.
#include "AnalysisWorkRows.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPAnalysis.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using analysisrows::AnalysisRowBatch;
using orlan::Variant;

namespace {

constexpr std::int32_t kPlannedWorkSeries = 3;
constexpr std::int32_t kBaselineSeries = 4;
// Time-phased codes: remaining and actual work, baseline work, baseline cost.
constexpr std::int32_t kRemainingWorkCode = 1;
constexpr std::int32_t kActualWorkCode = 2;
constexpr std::int32_t kBaselineWorkCode = 4;
constexpr std::int32_t kBaselineCostCode = 5;

orlan::data::Statement PlanAnalysisSelection(const std::string& projectCode) {
    return {
        "SELECT DISTINCT vwORLAN_PRP_ANA_ProjectAnalysis_Plan.*, "
        "MSP_TASKS_Lite.TASK_UID, MSP_TASKS_Lite.TASK_NAME, MSP_TASKS_Lite.TASK_START_DATE, "
        "MSP_TASKS_Lite.TASK_FINISH_DATE, MSP_TASKS_Lite.TASK_IGNORES_RES_CAL, MSP_TASKS_Lite.TASK_CAL_UID, "
        "MSP_ASSIGNMENTS_Lite.ASSN_UID, MSP_ASSIGNMENTS_Lite.ASSN_START_DATE, MSP_ASSIGNMENTS_Lite.ASSN_FINISH_DATE, "
        "MSP_ASSIGNMENTS_Lite.RES_UID, MSP_ASSIGNMENTS_Lite.ASSN_UNITS, "
        "vwORLANEMPLOYEE.\"Employee Number\", vwORLANEMPLOYEE.\"Employee Name\", "
        "MSP_TIMEPHASED_DATA_Lite.TD_UID, MSP_TIMEPHASED_DATA_Lite.TD_FIELD_ID, "
        "MSP_TIMEPHASED_DATA_Lite.TD_CATEGORY, MSP_TIMEPHASED_DATA_Lite.TD_REF_UID, "
        "MSP_TIMEPHASED_DATA_Lite.TD_DATE, MSP_TIMEPHASED_DATA_Lite.TD_VALUE "
        "FROM vwORLAN_PRP_ANA_ProjectAnalysis_Plan "
        "LEFT JOIN MSP_TASKS_Lite ON vwORLAN_PRP_ANA_ProjectAnalysis_Plan.PROJ_ID = MSP_TASKS_Lite.PROJ_ID "
        "LEFT JOIN MSP_ASSIGNMENTS_Lite ON MSP_TASKS_Lite.TASK_UID = MSP_ASSIGNMENTS_Lite.TASK_UID "
        "AND MSP_TASKS_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID "
        "LEFT JOIN MSP_TIMEPHASED_DATA_Lite ON MSP_ASSIGNMENTS_Lite.ASSN_UID = MSP_TIMEPHASED_DATA_Lite.TD_REF_UID "
        "AND MSP_ASSIGNMENTS_Lite.PROJ_ID = MSP_TIMEPHASED_DATA_Lite.PROJ_ID "
        "LEFT JOIN MSP_RESOURCES_Lite ON MSP_ASSIGNMENTS_Lite.RES_UID = MSP_RESOURCES_Lite.RES_UID "
        "AND MSP_ASSIGNMENTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
        "LEFT JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE.\"Employee Name\" "
        "WHERE vwORLAN_PRP_ANA_ProjectAnalysis_Plan.\"Project Code\" = ?",
        {projectCode}};
}

// The day a value is stored under: its day at midnight.
orlan::Date PlanWorkDateOf(orlan::Date day) { return day.DatePart(); }

}  // namespace

double TimephasedValueOf(const Variant& fieldID, const Variant& value) {
    const double stored = modStringHandler::NzDouble(value);
    if (fieldID.IsNull()) return stored;
    switch (orlan::CLng(fieldID)) {
        case 1: case 2: case 3: case 4: case 7: case 9:
            return stored / 1000;  // thousandths of a minute
        case 5: case 6: case 8: case 10:
            return stored / 100;  // hundredths of the currency unit
        default:
            return stored;
    }
}

bool TimephasedWorkDay(orlan::Date vdteDay, orlan::Date vdteFrom, orlan::Date vdteTo, orlan::Date& rdteWorkDate) {
    const orlan::Date next(vdteDay.Serial() + 1);
    const bool meets = (vdteFrom <= vdteDay && vdteDay <= vdteTo) || (vdteFrom <= next && next <= vdteTo) ||
                       (vdteDay <= vdteFrom && next >= vdteTo);
    if (!meets) return false;
    // A day whose span only reaches into the range stores nothing: its own
    // day must lie in it.
    const orlan::Date workDate = PlanWorkDateOf(vdteDay);
    if (workDate < vdteFrom || workDate > vdteTo) return false;
    rdteWorkDate = workDate;
    return true;
}

bool TimephasedCostDay(orlan::Date vdteDay, orlan::Date vdteFrom, orlan::Date vdteTo, orlan::Date& rdteWorkDate) {
    if (vdteDay < vdteFrom || vdteDay > vdteTo) return false;
    rdteWorkDate = PlanWorkDateOf(vdteDay);
    return true;
}

bool clsMSPAnalysis::LoadProjectAnalysisPlan(const PlanAnalysisBuild& build) {
    Component& component = ThisComponent();
    mstrPlanWorkTarget = build.vstrAnalyzeMAPPlanWorkTo;
    mstrBaselineWorkTarget = build.vstrAnalyzeMAPBaselineWorkTo;
    mstrBaselineCostTarget = build.vstrAnalyzeMAPBaselineCostTo;
    support::ScopedRecordset plan(component);
    try {
        mstatement = PlanAnalysisSelection(build.vstrProjectCode);

        plan.OpenReadOnly(mstatement);
        if (!plan.Ptr() || plan.Empty()) return false;
        AnalysisRowBatch batch(build.vlngAnalysisUniqueID, messages::kAnalysisUpdateMode);
        mWeekEndOfDay.clear();
        ReadWeekEndsOfPlanDays(*plan);
        const bool walked = ProcessTimephasedData(*plan, batch, build);
        // What was gathered before a failure is kept, as row by row it would be.
        try {
            batch.Write(component, mstatement);
        } catch (...) {
            ReportPlanAnalysisFailure("-TP12", messages::kStoreAnalysisWorkfileError, true);
            return false;
        }
        return walked;
    } catch (...) {
        ReportPlanAnalysisFailure("-TP1", messages::kLoadingAnalysisWorkfilesError, true);
        return false;
    }
}

bool clsMSPAnalysis::ProcessTimephasedData(orlan::data::Recordset& rstPlan, AnalysisRowBatch& batch,
                                           const PlanAnalysisBuild& build) {
    try {
        orlan::data::Field& day = rstPlan["TD_DATE"];
        for (rstPlan.MoveFirst(); !rstPlan.IsEOF(); rstPlan.MoveNext()) {
            const Variant value = day.Value();
            if (value.IsNull()) continue;
            ProcessTimephasedDataDays(rstPlan, batch, build, orlan::CDate(value));
        }
        return true;
    } catch (...) {
        ReportPlanAnalysisFailure("-TP2", messages::kProcessTimephasedError, false);
        return false;
    }
}

void clsMSPAnalysis::ProcessTimephasedDataDays(orlan::data::Recordset& rstPlan, AnalysisRowBatch& batch,
                                               const PlanAnalysisBuild& build, orlan::Date vdteDay) {
    try {
        const Variant fieldID = rstPlan["TD_FIELD_ID"].Value();
        double value = 0;
        try {
            value = TimephasedValueOf(fieldID, rstPlan["TD_VALUE"].Value());
        } catch (...) {
            ReportPlanAnalysisFailure("-TP11", messages::kTimephaseValueError, false);
            return;
        }
        if (value <= 0) return;
        const Variant employee = rstPlan["Employee Number"].Value();
        if (employee.IsNull()) {
            // Work no known employee holds.
            mstrEmployeeNumber = messages::kUnallocatedEmployeeNumber;
            mstrEmployeeName = messages::kUnallocatedEmployeeName;
        } else {
            mstrEmployeeNumber = modStringHandler::NzString(employee);
            mstrEmployeeName = modStringHandler::NzString(rstPlan["Employee Name"].Value());
        }
        if (fieldID.IsNull()) return;
        const std::int32_t code = orlan::CLng(fieldID);
        orlan::Date workDate;
        // The planned work begins where the baseline does: the plan range's
        // own start is the cut-off of the adjustment.
        if (code == kRemainingWorkCode || code == kActualWorkCode) {
            if (TimephasedWorkDay(vdteDay, build.vdteBASELINEDateFrom, build.vdtePLANDateTo, workDate))
                StoreProjectAnalysisWorkfile(kPlannedWorkSeries, rstPlan, batch, workDate, value / 60, 0);
        } else if (code == kBaselineWorkCode) {
            if (TimephasedWorkDay(vdteDay, build.vdteBASELINEDateFrom, build.vdteBASELINEDateTo, workDate))
                StoreProjectAnalysisWorkfile(kBaselineSeries, rstPlan, batch, workDate, value / 60, 0);
        } else if (code == kBaselineCostCode) {
            if (TimephasedCostDay(vdteDay, build.vdteBASELINEDateFrom, build.vdteBASELINEDateTo, workDate))
                StoreProjectAnalysisWorkfile(kBaselineSeries, rstPlan, batch, workDate, 0, value);
        }
    } catch (...) {
        ReportPlanAnalysisFailure("-TP5", messages::kProcessTimephasedDaysError, false);
    }
}

void clsMSPAnalysis::StoreProjectAnalysisWorkfile(std::int32_t seriesKind, orlan::data::Recordset& rstPlan,
                                                  AnalysisRowBatch& batch, orlan::Date vdteWorkDate, double vdblHours,
                                                  double vdblCost) {
    try {
        const std::string code = modStringHandler::NzString(rstPlan["Project Code"].Value());
        const std::string title = modStringHandler::NzString(rstPlan["Project Title"].Value());
        const analysisrows::AnalysisRowKey key{code, analysisrows::WorkTaskName(code, title), mstrEmployeeNumber,
                                               vdteWorkDate, modStringHandler::NzLong(rstPlan["TASK_UID"].Value())};
        const std::optional<int> workAmount = analysisrows::WorkAmountOfTarget(
            seriesKind == kPlannedWorkSeries ? mstrPlanWorkTarget : mstrBaselineWorkTarget);
        analysisrows::AnalysisRowDescription description;
        const bool known = batch.Has(key);
        if (!known) {
            description.weekEndDate = WeekEndDateOf(vdteWorkDate);
            description.employeeName = mstrEmployeeName;
            analysisrows::ReadProjectColumns(rstPlan, description);
        }
        batch.Add(key, known ? nullptr : &description, workAmount, vdblHours);
        if (seriesKind == kBaselineSeries)
            batch.Add(key, nullptr, analysisrows::CostAmountOfTarget(mstrBaselineCostTarget), vdblCost);
    } catch (...) {
        ReportPlanAnalysisFailure("-TP12", messages::kStoreAnalysisWorkfileError, true);
    }
}

void clsMSPAnalysis::ReadWeekEndsOfPlanDays(orlan::data::Recordset& rstPlan) {
    std::optional<orlan::Date> first, last;
    orlan::data::Field& day = rstPlan["TD_DATE"];
    for (rstPlan.MoveFirst(); !rstPlan.IsEOF(); rstPlan.MoveNext()) {
        const Variant value = day.Value();
        if (value.IsNull()) continue;
        const orlan::Date workDay = PlanWorkDateOf(orlan::CDate(value));
        if (!first || workDay < *first) first = workDay;
        if (!last || *last < workDay) last = workDay;
    }
    if (!first) return;
    Component& component = ThisComponent();
    // Days the calendar lacks are asked one by one later, as before.
    mstatement = {
        "SELECT Days, \"Week End Date\" FROM WEEKENDDAYS WHERE Days >= ? AND Days <= ?",
        {orlan::Variant(first->DatePart()), orlan::Variant(last->DatePart())}};
    support::ScopedRecordset weeks(component);
    weeks.OpenReadOnly(mstatement);
    for (; !weeks->IsEOF(); weeks->MoveNext()) {
        const Variant days = (*weeks)["Days"].Value();
        const Variant weekEnd = (*weeks)["Week End Date"].Value();
        if (days.IsNull() || weekEnd.IsNull() || orlan::CDate(weekEnd).IsZero()) continue;
        mWeekEndOfDay.emplace(orlan::CDate(days).Serial(), orlan::CDate(weekEnd));
    }
}

orlan::Date clsMSPAnalysis::WeekEndDateOf(orlan::Date vdteDay) {
    auto found = mWeekEndOfDay.find(vdteDay.Serial());
    if (found != mWeekEndOfDay.end()) return found->second;
    orlan::Date weekEnd;
    // A day the calendar does not know ends its own week.
    if (!modCalendarHandling::GetWeekEndDateFromDate(ThisComponent(), vdteDay, weekEnd) || weekEnd.IsZero())
        weekEnd = vdteDay;
    mWeekEndOfDay.emplace(vdteDay.Serial(), weekEnd);
    return weekEnd;
}

}  // namespace ProjectScheduler
