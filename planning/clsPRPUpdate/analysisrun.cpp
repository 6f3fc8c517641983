// An analysis run: the run's projects gathered into the analysis work
// tables, then the analysis plan built from them with its calendars,
// resources, tasks and time-phased work.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/AnalysisPlanRows.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/RowsInKeyOrder.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// An employee's current availability row.
orlan::Date OpenAvailabilityEnd() { return orlan::DateSerial(2049, 12, 31); }

orlan::data::Statement AnalysisRowsOfRun(std::int32_t analysisID) {
    const Component& component = ThisComponent();
    return "wkProjectPlanAnalysisDetail.wkfuForecastHeaderID = " + orlan::data::Bound(analysisID) +
           " AND wkProjectPlanAnalysisDetail.wkfuMode = 'UPDATE' AND wkProjectPlanAnalysisDetail.wkfuSystemUserID = " +
           orlan::data::Bound(component.vstrSystemUserID) +
           " AND wkProjectPlanAnalysisDetail.wkfuSystemPID = " + orlan::data::Bound(component.vlngPID);
}

std::string PlannableEmployees() { return "EMPLOYEE.Active = 1 AND EMPLOYEE.IsAvailableForResourcePlanning = 1"; }

}  // namespace

bool clsPRPUpdate::UpdatePlansForAnalysis() {
    Component& component = ThisComponent();
    try {
        const bool hasProjects = GetPlanProjectsSelected();
        mRun.analysisOpenMode = false;
        if (mobjProgressBar) {
            if (hasProjects) InitialiseRunProgressBar();
            else InitialiseProgress(5);
        }
        IncrementProgress();
        SetAnalysisProjectCodeAndTitle(mRun.run);
        AnalysisOptions options;
        mobjPlanRunControls->pGetProjectAnalysisUpdateOptions(
            mRun.run, options.availability, options.actual, options.forecast, options.mapForecastTo, options.plan,
            options.mapPlanTo, options.baseline, options.mapBaselineTo, options.baselineCost,
            options.mapBaselineCostTo, options.ongoingFrom, options.ongoingTo, options.actualCutOff,
            options.includeAllResources, options.fixedFrom, options.fixedTo, options.timescale,
            options.availabilityFrom, options.availabilityTo);
        std::int32_t analysisID = 0;
        mobjProjectAnalysis->pCREATE_ANALYSIS_SummaryWorkfileHeader(mRun.run, mRun.type, "UPDATE", analysisID);
        DisplayProgress(messages::kBuildingAnalysisData);
        for (; hasProjects && !mrstProjectsSelected->IsEOF(); mrstProjectsSelected->MoveNext()) {
            ProjectAnalysisLoad load;
            load.vlngRunNumber = mRun.run;
            load.vstrRunType = mRun.type;
            load.vstrProjectCode = NzString((*mrstProjectsSelected)["ppriProjectCode"].Value());
            load.vstrProjectTitle = NzString((*mrstProjectsSelected)["Project Title"].Value());
            load.vintProjectPeriod = orlan::CInt((*mrstProjectsSelected)["ProjectPeriod"].Value());
            load.vlngAnalysisUniqueID = analysisID;
            load.vdteAnalyzeOngoingProjectsFromDate = options.ongoingFrom;
            load.vdteAnalyzeOngoingProjectsToDate = options.ongoingTo;
            load.vdteAnalyzeFixedDurationFromDate = options.fixedFrom;
            load.vdteAnalyzeFixedDurationToDate = options.fixedTo;
            load.vdteAnalyzeActualCutOffDate = options.actualCutOff;
            load.vbolAnalyzeActualWorkRequired = options.actual;
            load.vbolAnalyzePlanWorkRequired = options.plan;
            load.vstrAnalyzeMAPPlanWorkTo = options.mapPlanTo;
            load.vbolAnalyzeForecastWorkRequired = options.forecast;
            load.vstrAnalyzeMAPForecastResourceUsageTo = options.mapForecastTo;
            load.vbolAnalyzeBaselineWorkRequired = options.baseline;
            load.vstrAnalyzeMAPBaselineWorkTo = options.mapBaselineTo;
            load.vbolAnalyzeBaselineCostRequired = options.baselineCost;
            load.vstrAnalyzeMAPBaselineCostTo = options.mapBaselineCostTo;
            if (options.forecast) mobjProjectAnalysis->pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load);
            if (options.actual) mobjProjectAnalysis->pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(load);
            if ((options.plan || options.baseline) &&
                plan::CheckPlanNameExists(component, RunItemPlanName(load.vstrProjectCode, load.vstrProjectTitle)))
                mobjProjectAnalysis->pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(load);
            IncrementProgress();
        }
        DisplayProgress(messages::kCreatingAnalysisPlan);
        orlan::Date start, finish;
        mobjProjectAnalysis->pDetermineProjectSTART_DATE_From_ProjectAnalysis(analysisID, start, finish);
        const std::string planName = RunItemPlanName(mstrAnalysisProjectCode, mstrAnalysisProjectTitle);
        if (plan::CheckPlanNameExists(component, planName))
            plan::DeletePlanData(component, mstrAnalysisProjectCode, mstrAnalysisProjectTitle,
                                 Parameters().pMSProjectPlanStorageRootPath());
        CreateAnalysisPlans(mstrAnalysisProjectCode, mstrAnalysisProjectTitle, start);
        IncrementProgress();
        DisplayProgress(messages::kAddingAnalysisCalendars);
        std::string failing;
        if (!UpdateAnalysisPlanCalendars(analysisID, options.includeAllResources, failing)) {
            Refuse(messages::kCalendarStopHead + failing + messages::kCalendarStopTail);
            return false;
        }
        IncrementProgress();
        DisplayProgress(messages::kAddingAnalysisResources);
        AnalysisAvailabilityOptions availability;
        availability.vdteAnalyzeOngoingProjectsFromDate = options.ongoingFrom;
        availability.vdteAnalyzeOngoingProjectsToDate = options.ongoingTo;
        availability.vdteAnalyzeFixedDurationFromDate = options.fixedFrom;
        availability.vdteAnalyzeFixedDurationToDate = options.fixedTo;
        availability.vdteAnalyzeResourceAvailabilityFromDate = options.availabilityFrom;
        availability.vdteAnalyzeResourceAvailabilityToDate = options.availabilityTo;
        availability.vbolNoProjectsSelectedForAnalysis = !hasProjects;
        orlan::Date availableFrom, availableTo;
        mobjProjectAnalysis->pCalculateResourceAvailabilityDates(analysisID, start, finish, availability,
                                                                 availableFrom, availableTo);
        if (!UpdateAnalysisPlanResources(analysisID, availableFrom, availableTo, options.includeAllResources,
                                         failing)) {
            Refuse(messages::kResourceStopHead + failing + messages::kResourceStopTail);
            return false;
        }
        IncrementProgress();
        DisplayProgress(messages::kAddingAnalysisTasks);
        UpdateAnalysisPlanTasks(analysisID, options.timescale);
        plan::SetPlanAnalysisProjectFlag(component, planName + messages::kPlanFileExtension, true);
        IncrementProgress();
        mRun.completed = orlan::Now();
        const bool completed = UpdateRunStatusToComplete();
        modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
        return completed;
    } catch (...) {
        ReportFailure("-024", messages::kErrorUpdatingPlansForAnalysis, false);
        modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
        return false;
    }
}

void clsPRPUpdate::CreateAnalysisPlans(const std::string& code, const std::string& title, orlan::Date start) {
    try {
        // Only what the logon's date format shows of the start is kept; the plan has no finish date.
        const std::string format = ThisComponent().vstrOrlanDateEntryFormat;
        const orlan::Date shownStart =
            format.empty() ? start : orlan::CDate(orlan::Variant(orlan::Format(orlan::Variant(start), format)));
        const orlan::Date today = orlan::Today();
        mobjMSPPlanUpdate->pCREATE_MPP_ORLAN_Project_Plan(
            code, title, "", "", "", "", "", "", "", shownStart, orlan::Date(), 1, today, 0, "Standard", today, 500,
            false, "", false, true, true, true, orlan::Variant(Parameters().pMSProjectAnalysisProjectPlanTemplate()));
    } catch (...) {
        ReportFailure("-025", messages::kErrorCreatingAnalysisPlan, false);
    }
}

bool clsPRPUpdate::UpdateAnalysisPlanCalendars(std::int32_t analysisID, bool includeAll, std::string& failing) {
    Component& component = ThisComponent();
    bool opened = false;
    try {
        const orlan::data::Statement current =
            "EmployeeAvailability.TerminationDate = " + orlan::data::BoundDay(OpenAvailabilityEnd());
        mstatement =
            "SELECT DISTINCT EmployeeAvailability.CalendarID, WorkCalendarNames.wcnmCalendarName "
            "FROM wkProjectPlanAnalysisDetail INNER JOIN EmployeeAvailability "
            "ON wkProjectPlanAnalysisDetail.wkfuEmployeeNumber = EmployeeAvailability.EmployeeNumber "
            "INNER JOIN WorkCalendarNames ON EmployeeAvailability.CalendarID = WorkCalendarNames.wcnmCalendarID "
            "WHERE " +
            AnalysisRowsOfRun(analysisID) + " AND " + current;
        if (includeAll)
            mstatement +=
                " UNION SELECT EmployeeAvailability.CalendarID, WorkCalendarNames.wcnmCalendarName FROM EMPLOYEE "
                "INNER JOIN vwORLANEMPLOYEE ON EMPLOYEE.\"Employee Number\" = vwORLANEMPLOYEE.\"Employee Number\" "
                "INNER JOIN EmployeeAvailability ON EMPLOYEE.\"Employee Number\" = EmployeeAvailability.EmployeeNumber "
                "INNER JOIN WorkCalendarNames ON EmployeeAvailability.CalendarID = WorkCalendarNames.wcnmCalendarID "
                "WHERE " +
                PlannableEmployees() + " AND " + current;
        support::ScopedRecordset calendars(component);
        calendars.OpenReadOnly(mstatement);
        if (calendars.Empty()) return true;
        opened = mobjMSPPlanUpdate->pOpen_MPP_ORLAN_Project(mstrAnalysisProjectCode, mstrAnalysisProjectTitle, false, true);
        // The plan numbers its calendars as they come: by id, whatever order the server answered in.
        for (const long position : orlan::data::RowsInKeyOrder(*calendars, {"CalendarID", "wcnmCalendarName"})) {
            calendars->MoveFirst();
            calendars->Move(position - 1);
            const std::string name = NzString((*calendars)["wcnmCalendarName"].Value());
            if (!opened || !mobjMSPPlanUpdate->pUPDATE_MPP_WorkingCalendar(
                               mstrAnalysisProjectCode, mstrAnalysisProjectTitle,
                               orlan::CInt((*calendars)["CalendarID"].Value()), name)) {
                failing = name;
                mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project();
                return false;
            }
        }
        return mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project();
    } catch (...) {
        ReportFailure("-U05", messages::kErrorAddingAnalysisCalendars, false);
        // A plan left open would block the next run: it is closed.
        if (opened) mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project();
        return false;
    }
}

bool clsPRPUpdate::UpdateAnalysisPlanResources(std::int32_t analysisID, orlan::Date availableFrom,
                                               orlan::Date availableTo, bool includeAll, std::string& failing) {
    Component& component = ThisComponent();
    bool opened = false;
    try {
        mstatement =
            "SELECT DISTINCT wkProjectPlanAnalysisDetail.wkfuEmployeeNumber AS \"Employee Number\", "
            "wkProjectPlanAnalysisDetail.wkfuEmployeeName AS \"Employee Name\" FROM wkProjectPlanAnalysisDetail "
            "WHERE " +
            AnalysisRowsOfRun(analysisID);
        if (includeAll)
            mstatement +=
                " UNION SELECT EMPLOYEE.\"Employee Number\", vwORLANEMPLOYEE.\"Employee Name\" FROM EMPLOYEE "
                "INNER JOIN vwORLANEMPLOYEE ON EMPLOYEE.\"Employee Number\" = vwORLANEMPLOYEE.\"Employee Number\" "
                "WHERE " +
                PlannableEmployees();
        support::ScopedRecordset resources(component);
        resources.OpenReadOnly(mstatement);
        if (resources.Empty()) return true;
        opened = mobjMSPPlanUpdate->pOpen_MPP_ORLAN_Project(mstrAnalysisProjectCode, mstrAnalysisProjectTitle, false, true);
        // The plan numbers its resources as they come: by employee number, on every back end and collation.
        for (const long position : orlan::data::RowsInKeyOrder(*resources, {"Employee Number", "Employee Name"})) {
            resources->MoveFirst();
            resources->Move(position - 1);
            const orlan::Variant& number = (*resources)["Employee Number"].Value();
            if (modStringHandler::IsNullOrEmpty(number)) continue;
            const std::string name = NzString((*resources)["Employee Name"].Value());
            if (!opened || !mobjMSPPlanUpdate->pUPDATE_MPP_Resources(mstrAnalysisProjectCode, mstrAnalysisProjectTitle,
                                                                     orlan::CStr(number), name,
                                                                     orlan::Variant(availableFrom),
                                                                     orlan::Variant(availableTo))) {
                failing = name;
                mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project();
                return false;
            }
        }
        return mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project();
    } catch (...) {
        ReportFailure("-U04", messages::kErrorAddingAnalysisResources, false);
        if (opened) mobjMSPPlanUpdate->pClose_MPP_for_Orlan_Project();
        return false;
    }
}

bool clsPRPUpdate::UpdateAnalysisPlanTasks(std::int32_t analysisID, const std::string& timescale) {
    Component& component = ThisComponent();
    try {
        mstatement = AnalysisPlanRowsStatement(analysisID, component.vstrSystemUserID, component.vlngPID, timescale);

        orlan::data::RecordsetPtr rows;
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters, rows);
        const bool empty = rows->IsEOF();
        const bool built = empty || mobjMSPPlanUpdate->pUPDATE_MPP_ProjectAnalysis_VIA_Workfile(
                                        mRun.run, mRun.type, *rows, mstrAnalysisProjectCode,
                                        mstrAnalysisProjectTitle, timescale);
        modDataAccessHandler::CloseRecordset(component, rows);
        return built;
    } catch (...) {
        ReportFailure("-U06", messages::kErrorAddingAnalysisTasks, false);
        return false;
    }
}

}  // namespace ProjectScheduler
