#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace ProjectScheduler {

class clsProjOrlanParams;
namespace analysisrows {
class AnalysisRowBatch;
}

// One project's plan build of an analysis run: the targets that name the
// columns of planned work, baseline work and baseline cost, and the ranges.
struct PlanAnalysisBuild {
    std::int32_t vlngRunNumber = 0;
    std::string vstrRunType;
    std::string vstrProjectCode;
    std::string vstrProjectTitle;
    std::int16_t vintProjectPeriod = 0;
    std::int32_t vlngAnalysisUniqueID = 0;
    std::string vstrAnalyzeMAPPlanWorkTo;
    orlan::Date vdtePLANDateFrom;  // the cut-off of the adjustment by actual work
    orlan::Date vdtePLANDateTo;
    std::string vstrAnalyzeMAPBaselineWorkTo;
    orlan::Date vdteBASELINEDateFrom;  // where planned and baseline work begin
    orlan::Date vdteBASELINEDateTo;
    std::string vstrAnalyzeMAPBaselineCostTo;
};

// A time-phased value of the mirrored plans in its own unit: work in
// minutes (stored in thousandths), cost as an amount (stored in hundredths),
// any other code as stored.
double TimephasedValueOf(const orlan::Variant& fieldID, const orlan::Variant& value);
// The day a value of the day starting at D is stored under, when work of
// that day lands in the range from F to T (ends included); none otherwise.
bool TimephasedWorkDay(orlan::Date vdteDay, orlan::Date vdteFrom, orlan::Date vdteTo, orlan::Date& rdteWorkDate);
// The same for a day's cost.
bool TimephasedCostDay(orlan::Date vdteDay, orlan::Date vdteFrom, orlan::Date vdteTo, orlan::Date& rdteWorkDate);

// The plan side of an analysis run (COMCL041): a project's mirrored plan
// read into planned work, baseline work and baseline cost per employee and
// day, then planned hours cleared up to the cut-off where actual work exists.
class clsMSPAnalysis {
public:
    clsMSPAnalysis();
    ~clsMSPAnalysis();
    clsMSPAnalysis(const clsMSPAnalysis&) = delete;
    clsMSPAnalysis& operator=(const clsMSPAnalysis&) = delete;

    void pInitializeMSPPlanAnalysis(const OrlanShared::CallerContext& context);

    // True when the plan had rows and was walked to the end, and the
    // adjustment found work rows up to the cut-off and went through them.
    bool pBuild_PLANRUN_ANALYSIS_SummaryWorkfileDetail(const PlanAnalysisBuild& build);

    const std::string& StatementText() const { return mstatement.sql; }

private:
    bool LoadProjectAnalysisPlan(const PlanAnalysisBuild& build);
    bool ProcessTimephasedData(orlan::data::Recordset& rstPlan, analysisrows::AnalysisRowBatch& batch,
                               const PlanAnalysisBuild& build);
    void ProcessTimephasedDataDays(orlan::data::Recordset& rstPlan, analysisrows::AnalysisRowBatch& batch,
                                   const PlanAnalysisBuild& build, orlan::Date vdteDay);
    bool ProcessProjectAnalysisWorkfileDetail(const PlanAnalysisBuild& build);
    void StoreProjectAnalysisWorkfile(std::int32_t seriesKind, orlan::data::Recordset& rstPlan,
                                      analysisrows::AnalysisRowBatch& batch, orlan::Date vdteWorkDate, double vdblHours,
                                      double vdblCost);
    orlan::Date WeekEndDateOf(orlan::Date vdteDay);
    // The week ends of the days the plan's rows fall on, read at once.
    void ReadWeekEndsOfPlanDays(orlan::data::Recordset& rstPlan);
    void ReportPlanAnalysisFailure(const char* step, const char* text, bool withStatement);

    std::unique_ptr<clsProjOrlanParams> mobjProjOrlanParams;
    orlan::data::Statement mstatement;
    std::string mstrPlanWorkTarget;
    std::string mstrBaselineWorkTarget;
    std::string mstrBaselineCostTarget;
    std::string mstrEmployeeNumber;
    std::string mstrEmployeeName;
    std::map<double, orlan::Date> mWeekEndOfDay;
};

}  // namespace ProjectScheduler
