#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace ProjectScheduler {

class clsMSPAnalysis;
namespace analysisrows {
class AnalysisRowBatch;
}

// What the orchestration passes each loader for one project of an analysis
// run: the project, the analysis id and the run's analysis options.
struct ProjectAnalysisLoad {
    std::int32_t vlngRunNumber = 0;
    std::string vstrRunType;
    std::string vstrProjectCode;
    std::string vstrProjectTitle;
    std::int16_t vintProjectPeriod = 0;  // 1 fixed duration, 2 ongoing
    std::int32_t vlngAnalysisUniqueID = 0;
    orlan::Date vdteAnalyzeOngoingProjectsFromDate;
    orlan::Date vdteAnalyzeOngoingProjectsToDate;
    orlan::Date vdteAnalyzeFixedDurationFromDate;
    orlan::Date vdteAnalyzeFixedDurationToDate;
    orlan::Date vdteAnalyzeActualCutOffDate;
    bool vbolAnalyzeActualWorkRequired = false;
    bool vbolAnalyzePlanWorkRequired = false;
    std::string vstrAnalyzeMAPPlanWorkTo;
    bool vbolAnalyzeForecastWorkRequired = false;
    std::string vstrAnalyzeMAPForecastResourceUsageTo;
    bool vbolAnalyzeBaselineWorkRequired = false;
    std::string vstrAnalyzeMAPBaselineWorkTo;
    bool vbolAnalyzeBaselineCostRequired = false;
    std::string vstrAnalyzeMAPBaselineCostTo;
};

// The days each loader reads for one project; a range whose project period
// is neither 1 nor 2 is not set.
struct ProjectAnalysisRange {
    bool set = false;
    orlan::Date from;
    orlan::Date to;
};
struct ProjectAnalysisRanges {
    ProjectAnalysisRange forecast;
    ProjectAnalysisRange actual;
    ProjectAnalysisRange plan;
    ProjectAnalysisRange baseline;
};
// The base range of the project's period with one end moved by the cut-off.
ProjectAnalysisRanges AnalysisLoaderRanges(const ProjectAnalysisLoad& load);

// The availability span's inputs beyond the work span.
struct AnalysisAvailabilityOptions {
    orlan::Date vdteAnalyzeOngoingProjectsFromDate;
    orlan::Date vdteAnalyzeOngoingProjectsToDate;
    orlan::Date vdteAnalyzeFixedDurationFromDate;
    orlan::Date vdteAnalyzeFixedDurationToDate;
    orlan::Date vdteAnalyzeResourceAvailabilityFromDate;
    orlan::Date vdteAnalyzeResourceAvailabilityToDate;
    bool vbolNoProjectsSelectedForAnalysis = false;
};

// The project analysis of a plan run (COMCL030): one header per run, then,
// project by project, forecast and actual hours from the analysis views and
// planned and baseline work and cost from the mirrored plan, as the run's
// "UPDATE" rows of wkProjectPlanAnalysisDetail; and the dates of the
// analysed work.
class clsPRPAnalysis {
public:
    clsPRPAnalysis();
    ~clsPRPAnalysis();
    clsPRPAnalysis(const clsPRPAnalysis&) = delete;
    clsPRPAnalysis& operator=(const clsPRPAnalysis&) = delete;

    void pInitializeProjectAnalysis(const OrlanShared::CallerContext& context);

    // Adds the run's header; the id is the new row's, read back. False, and
    // the id 0, when the row could not be added or its id not read.
    bool pCREATE_ANALYSIS_SummaryWorkfileHeader(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                                const std::string& vstrMode, std::int32_t& rlngAnalysisUniqueID);

    // The loaders of one project. False when a step of the loader failed
    // (its rows are then those stored before the failure).
    bool pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(const ProjectAnalysisLoad& load);
    bool pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(const ProjectAnalysisLoad& load);
    bool pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(const ProjectAnalysisLoad& load);

    // The first and last day of the analysis with actual or plan hours;
    // today for either when there is none.
    bool pDetermineProjectSTART_DATE_From_ProjectAnalysis(std::int32_t vlngAnalysisUniqueID,
                                                          orlan::Date& rdteProjectStartDate,
                                                          orlan::Date& rdteProjectFinishDate);
    // The work span widened to the run's ranges, or the resource
    // availability range when no project was selected.
    bool pCalculateResourceAvailabilityDates(std::int32_t vlngAnalysisUniqueID, orlan::Date vdteProjectStartDate,
                                             orlan::Date vdteProjectFinishDate,
                                             const AnalysisAvailabilityOptions& options,
                                             orlan::Date& rdteAvailabilityStartDate,
                                             orlan::Date& rdteAvailabilityFinishDate);

    const std::string& StatementText() const { return mstatement.sql; }

private:
    bool LoadViewRows(const char* view, const char* hoursColumn, std::int32_t seriesKind,
                      const ProjectAnalysisRange& range, const ProjectAnalysisLoad& load, const char* loaderStep,
                      const char* loopStep);
    // Walks the view rows of the statement text into the batch; false when
    // the walk ended at a failing row.
    bool LoadViewRowLoop(const char* hoursColumn, std::int32_t seriesKind, analysisrows::AnalysisRowBatch& batch,
                         const char* loopStep);
    bool StoreProjectAnalysisWorkfile(std::int32_t seriesKind, orlan::data::Recordset& source,
                                      analysisrows::AnalysisRowBatch& batch, orlan::Date vdteWorkDate,
                                      double vdblHours);
    bool FirstAnalysedDay(std::int32_t analysisID, bool descending, orlan::Date& rdteDay);
    void ReportAnalysisFailure(const char* step, const char* text, bool withStatement);

    std::unique_ptr<clsMSPAnalysis> mobjMSPAnalysis;
    std::string mstrForecastMapping;
    orlan::data::Statement mstatement;
};

}  // namespace ProjectScheduler
