// The class frame of the project analysis: initialise, the run's header, the
// dates of the analysed work and the failure reports.
#include "AnalysisWorkRows.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modTimerFunctions.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPAnalysis.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;

clsPRPAnalysis::clsPRPAnalysis() = default;

clsPRPAnalysis::~clsPRPAnalysis() {
    // The plan analysis was given this component's connection when it was set up, so it has to go
    // before the data access is released.
    mobjMSPAnalysis.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// The component must be initialised first, because its connection is then put into a copy of the
// caller's context and handed to the plan analysis. Both thus work over one connection. Calling
// this again replaces the earlier plan analysis object.
void clsPRPAnalysis::pInitializeProjectAnalysis(const CallerContext& context) {
    Component& component = ThisComponent();
    component.Initialize(context);
    mobjMSPAnalysis = std::make_unique<clsMSPAnalysis>();
    CallerContext planContext = context;
    planContext.vadoDBConnection = component.connection;
    mobjMSPAnalysis->pInitializeMSPPlanAnalysis(planContext);
}

// Adds one header row and returns its ID, which the detail rows of the analysis refer to. The
// output is set to 0 at once and to the real ID only at the very end, so a caller that gets false
// also gets 0.
bool clsPRPAnalysis::pCREATE_ANALYSIS_SummaryWorkfileHeader(std::int32_t vlngRunNumber,
                                                            const std::string& /*vstrRunType*/,
                                                            const std::string& vstrMode,
                                                            std::int32_t& rlngAnalysisUniqueID) {
    rlngAnalysisUniqueID = 0;
    Component& component = ThisComponent();
    support::ScopedRecordset header(component);
    try {
        // To the second, as the column keeps it.
        const orlan::Date created = orlan::JoinDate(orlan::SplitDate(orlan::Now()));
        // Two headers of one run and mode are a second apart at least.
        modTimerFunctions::WaitSeconds(1);
        // The condition matches no row: the recordset is opened only for its columns, so that a
        // new row can be added through it without reading existing headers.
        mstatement = {"SELECT wkProjectPlanAnalysisHeader.* FROM wkProjectPlanAnalysisHeader WHERE 1 = 0;", {}};
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            header.Ptr());
        orlan::data::Recordset& row = *header;
        row.AddNew();
        row["wkfhMode"] = vstrMode;
        row["wkfhSystemUserID"] = component.vstrSystemUserID;
        row["wkfhSystemPID"] = static_cast<std::int32_t>(component.vlngPID);
        row["wkfhCreatedDateTime"] = created;
        row["wkfhProjectPlanRunNumber"] = vlngRunNumber;
        row.Update();
        // The id is the new row's own: another logon's header of the same
        // second can never be taken for it.
        const orlan::Variant id = row["wkfhUniqueID"].Value();
        // By now the row has been stored, but without a usable ID no detail row could be tied to
        // it, so Null and 0 both count as failure.
        if (id.IsNull() || orlan::CLng(id) == 0) {
            // The error is raised and caught on the spot because the report works on the current
            // exception. Catching it here also keeps it from the outer handler, which would report
            // it a second time as -H01.
            try {
                orlan::Raise(5, messages::kAnalysisHeaderIdMissing);
            } catch (...) {
                ReportAnalysisFailure("-H02", messages::kAnalysisHeaderIdError, true);
            }
            return false;
        }
        rlngAnalysisUniqueID = orlan::CLng(id);
        return true;
    } catch (...) {
        // The recordset may not exist if opening it was what failed. If it does, a row begun by
        // AddNew but not yet updated is dropped, so that it is not left pending when the recordset
        // is released.
        if (header.Ptr()) header->CancelPendingEdit();
        ReportAnalysisFailure("-H01", messages::kCreateAnalysisHeaderError, true);
        return false;
    }
}

// Despite its name it returns the last day when descending is true, by taking MAX in place of MIN.
// Only days with actual or planned hours above zero count. It catches nothing, so the result is
// true whenever it returns, and the caller handles exceptions.
bool clsPRPAnalysis::FirstAnalysedDay(std::int32_t analysisID, bool descending, orlan::Date& rdteDay) {
    Component& component = ThisComponent();
    support::ScopedRecordset days(component);
    // Forecast hours kept as planned work count; baselines and budgets do not.
    mstatement = {std::string("SELECT ") + (descending ? "MAX" : "MIN") +
                      "(wkfuDate) AS AnalysedDay FROM wkProjectPlanAnalysisDetail WHERE wkfuForecastHeaderID = ?"
                      " AND (wkfuActualWorkHours > 0 OR wkfuPlanWorkHours > 0)",
                  {analysisID}};
    days.OpenReadOnly(mstatement);
    // MIN and MAX over no rows still give one row holding Null, so both an empty result and a Null
    // day have to be tested. Either one gives today's date.
    const orlan::Variant day = days.Empty() ? orlan::Variant::Null() : (*days)["AnalysedDay"].Value();
    rdteDay = day.IsNull() ? orlan::Today() : orlan::CDate(day);
    return true;
}

bool clsPRPAnalysis::pDetermineProjectSTART_DATE_From_ProjectAnalysis(std::int32_t vlngAnalysisUniqueID,
                                                                      orlan::Date& rdteProjectStartDate,
                                                                      orlan::Date& rdteProjectFinishDate) {
    try {
        // Two separate queries, start first. An analysis without hours gets today for both dates.
        // If the second query fails, the start date has already been set, and the report shows the
        // second statement because mstatement was replaced.
        FirstAnalysedDay(vlngAnalysisUniqueID, false, rdteProjectStartDate);
        FirstAnalysedDay(vlngAnalysisUniqueID, true, rdteProjectFinishDate);
        return true;
    } catch (...) {
        ReportAnalysisFailure("-L02", messages::kAnalysisStartDateError, true);
        return false;
    }
}

// Works out the period for which availability is needed. A project from 3 March to 20 June, with
// an ongoing range from 1 February to 31 May and an unbounded fixed-duration range, gives 1
// February to 20 June.
bool clsPRPAnalysis::pCalculateResourceAvailabilityDates(std::int32_t /*vlngAnalysisUniqueID*/,
                                                         orlan::Date vdteProjectStartDate,
                                                         orlan::Date vdteProjectFinishDate,
                                                         const AnalysisAvailabilityOptions& options,
                                                         orlan::Date& rdteAvailabilityStartDate,
                                                         orlan::Date& rdteAvailabilityFinishDate) {
    // In the fixed-duration range the control range's ends mean "no bound".
    constexpr double kNoFixedDurationStart = 30682;   // 1984-01-01
    constexpr double kNoFixedDurationFinish = 54788;  // 2049-12-31
    orlan::Date start = vdteProjectStartDate;
    orlan::Date finish = vdteProjectFinishDate;
    // With no projects selected the project dates mean nothing, so the period comes from the
    // availability options alone.
    if (options.vbolNoProjectsSelectedForAnalysis) {
        start = options.vdteAnalyzeResourceAvailabilityFromDate;
        finish = options.vdteAnalyzeResourceAvailabilityToDate;
    } else {
        // From here the period is only ever widened: a start is taken if it is earlier, a finish
        // if it is later. The fixed-duration ends are first compared with their "no bound" days,
        // since 1984-01-01 would otherwise pull nearly any start back to 1984.
        if (options.vdteAnalyzeOngoingProjectsFromDate < start) start = options.vdteAnalyzeOngoingProjectsFromDate;
        if (options.vdteAnalyzeFixedDurationFromDate.Serial() != kNoFixedDurationStart &&
            options.vdteAnalyzeFixedDurationFromDate < start)
            start = options.vdteAnalyzeFixedDurationFromDate;
        if (options.vdteAnalyzeOngoingProjectsToDate > finish) finish = options.vdteAnalyzeOngoingProjectsToDate;
        if (options.vdteAnalyzeFixedDurationToDate.Serial() != kNoFixedDurationFinish &&
            options.vdteAnalyzeFixedDurationToDate > finish)
            finish = options.vdteAnalyzeFixedDurationToDate;
    }
    rdteAvailabilityStartDate = start;
    rdteAvailabilityFinishDate = finish;
    return true;
}

// Must be called from inside a catch block, as it reports the current exception. With
// withStatement set it adds mstatement, which is whatever statement was assigned last, so each
// method assigns it before running a query.
void clsPRPAnalysis::ReportAnalysisFailure(const char* step, const char* text, bool withStatement) {
    modErrorHandler::ReportCurrentError(
        ThisComponent(), support::Point(messages::kProjectAnalysisCode, step), text,
        withStatement ? std::optional<std::string>(orlan::data::ShownStatement(mstatement)) : std::nullopt);
}

}  // namespace ProjectScheduler
