// The options a plan run is carried out with: how its plans are opened, what
// an analysis covers, and the default filters of a standard run.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
using orlan::Variant;

namespace {

// The run's row, or a failure: the readers of a run's options have nothing to answer without it.
void RequireRow(const support::ScopedRecordset& run) {
    if (run.Empty()) orlan::Raise(orlan::err::NoCurrentRecord);
}

bool TrueOrNull(const Variant& value) { return !value.IsNull() && orlan::CBool(value); }

void ReadDate(const Variant& value, orlan::Date& result) {
    if (!value.IsNull()) result = orlan::CDate(value);
}

}  // namespace

bool clsPlanRunControls::pGetProjectOpenMode(std::int32_t lngProjectPlanRunNumber, bool& rbolOpenAsConsolidatedProject,
                                             bool& rbolOpenInEditMode) {
    rbolOpenAsConsolidatedProject = false;
    rbolOpenInEditMode = false;
    support::ScopedRecordset run(ThisComponent());
    try {
        mstatement = RunSelect(
            "pprcOpenAsIndividualProjectPlans, pprcOpenAsConsolidatedProjectPlans, "
            "pprcOpenProjectPlansForEdit, pprcOpenProjectPlansForView",
            lngProjectPlanRunNumber);
        run.OpenReadOnly(mstatement);
        RequireRow(run);
        rbolOpenAsConsolidatedProject = TrueOrNull((*run)["pprcOpenAsConsolidatedProjectPlans"].Value());
        rbolOpenInEditMode = TrueOrNull((*run)["pprcOpenProjectPlansForEdit"].Value());
        return true;
    } catch (...) {
        ReportFailure("-004", messages::kErrorGettingOpenMode);
        return false;
    }
}

bool clsPlanRunControls::pGetProjectOpenOptions(std::int32_t lngProjectPlanRunNumber, std::string& rstrOpenView,
                                                std::string& rstrOpenFilterBy, std::string& rstrOpenSortBy,
                                                std::string& rstrOpenGroupBy) {
    rstrOpenView = messages::kDefaultOpenView;
    rstrOpenFilterBy = messages::kDefaultOpenFilter;
    rstrOpenSortBy = messages::kDefaultOpenSort;
    rstrOpenGroupBy = messages::kDefaultOpenGroup;
    support::ScopedRecordset run(ThisComponent());
    try {
        mstatement =
            RunSelect("pprcOpenOptionView, pprcOpenOptionFilterBy, pprcOpenOptionSortBy, pprcOpenOptionGroupBy",
                      lngProjectPlanRunNumber);
        run.OpenReadOnly(mstatement);
        RequireRow(run);
        rstrOpenView = NzString((*run)["pprcOpenOptionView"].Value());
        rstrOpenFilterBy = NzString((*run)["pprcOpenOptionFilterBy"].Value());
        rstrOpenSortBy = NzString((*run)["pprcOpenOptionSortBy"].Value());
        rstrOpenGroupBy = NzString((*run)["pprcOpenOptionGroupBy"].Value());
        return true;
    } catch (...) {
        ReportFailure("-005", messages::kErrorGettingOpenOptions);
        return false;
    }
}

bool clsPlanRunControls::pGetProjectAnalysisUpdateOptions(
    std::int32_t vlngProjectPlanRunNumber, bool& rbolAnalyzeAvailabilityRequired, bool& pprcAnalyzeActualWorkRequired,
    bool& rbolAnalyzeForecastWorkRequired, std::string& rstrAnalyzeMAPForecastResourceUsageTo,
    bool& rbolAnalyzePlanWorkRequired, std::string& rstrAnalyzeMAPPlanWorkTo, bool& rbolAnalyzeBaselineWorkRequired,
    std::string& rstrAnalyzeMAPBaselineWorkTo, bool& rbolAnalyzeBaselineCostRequired,
    std::string& rstrAnalyzeMAPBaselineCostTo, orlan::Date& rdteAnalyzeOngoingProjectsFromDate,
    orlan::Date& rdteAnalyzeOngoingProjectsToDate, orlan::Date& rdteAnalyzeActualCutOffDate,
    bool& rbolAnalyzeIncludeALLResources, orlan::Date& rdteAnalyzeFixedDurationFromDate,
    orlan::Date& rdteAnalyzeFixedDurationToDate, std::string& rstrAnalyzeUpdateTimescale,
    orlan::Date& rdteAnalyzeAvailabilityFromDate, orlan::Date& rdteAnalyzeAvailabilityToDate) {
    for (bool* flag : {&rbolAnalyzeAvailabilityRequired, &pprcAnalyzeActualWorkRequired,
                       &rbolAnalyzeForecastWorkRequired, &rbolAnalyzePlanWorkRequired, &rbolAnalyzeBaselineWorkRequired,
                       &rbolAnalyzeBaselineCostRequired, &rbolAnalyzeIncludeALLResources})
        *flag = false;
    for (std::string* text : {&rstrAnalyzeMAPForecastResourceUsageTo, &rstrAnalyzeMAPPlanWorkTo,
                              &rstrAnalyzeMAPBaselineWorkTo, &rstrAnalyzeMAPBaselineCostTo})
        text->clear();
    for (orlan::Date* date :
         {&rdteAnalyzeOngoingProjectsFromDate, &rdteAnalyzeOngoingProjectsToDate, &rdteAnalyzeActualCutOffDate,
          &rdteAnalyzeFixedDurationFromDate, &rdteAnalyzeFixedDurationToDate, &rdteAnalyzeAvailabilityFromDate,
          &rdteAnalyzeAvailabilityToDate})
        *date = orlan::Date();
    rstrAnalyzeUpdateTimescale = messages::kDefaultAnalysisTimescale;
    support::ScopedRecordset run(ThisComponent());
    try {
        mstatement = RunSelect(
            "pprcAnalyzeAvailabilityRequired, pprcAnalyzeActualWorkRequired, pprcAnalyzeForecastWorkRequired, "
            "pprcAnalyzeMAPForecastResourceUsageTo, pprcAnalyzePlanWorkRequired, pprcAnalyzeMAPPlanWorkTo, "
            "pprcAnalyzeBaselineWorkRequired, pprcAnalyzeMAPBaselineWorkTo, pprcAnalyzeBaselineCostRequired, "
            "pprcAnalyzeMAPBaselineCostTo, pprcAnalyzeOngoingProjectsFromDate, pprcAnalyzeOngoingProjectsToDate, "
            "pprcAnalyzeActualCutOffDate, pprcAnalyzeIncludeALLResources, pprcAnalyzeFixedDurationProjectsFromDate, "
            "pprcAnalyzeFixedDurationProjectsToDate, pprcAnalyzeUpdateTimescale, "
            "pprcAnalyzeResourceAvailabilityFromDate, pprcAnalyzeResourceAvailabilityToDate",
            vlngProjectPlanRunNumber);
        run.OpenReadOnly(mstatement);
        RequireRow(run);
        auto value = [&](const char* column) -> const Variant& { return (*run)[column].Value(); };
        // A flag must be set either way: Null is a failure.
        auto flag = [&](const char* column) { return orlan::CBool(value(column)); };
        // A mapping counts only for a kind of work that is analysed.
        auto mapping = [&](bool required, const char* column, std::string& result) {
            if (required) result = NzString(value(column));
        };
        rbolAnalyzeAvailabilityRequired = flag("pprcAnalyzeAvailabilityRequired");
        pprcAnalyzeActualWorkRequired = flag("pprcAnalyzeActualWorkRequired");
        rbolAnalyzeForecastWorkRequired = flag("pprcAnalyzeForecastWorkRequired");
        mapping(rbolAnalyzeForecastWorkRequired, "pprcAnalyzeMAPForecastResourceUsageTo",
                rstrAnalyzeMAPForecastResourceUsageTo);
        rbolAnalyzePlanWorkRequired = flag("pprcAnalyzePlanWorkRequired");
        mapping(rbolAnalyzePlanWorkRequired, "pprcAnalyzeMAPPlanWorkTo", rstrAnalyzeMAPPlanWorkTo);
        rbolAnalyzeBaselineWorkRequired = flag("pprcAnalyzeBaselineWorkRequired");
        mapping(rbolAnalyzeBaselineWorkRequired, "pprcAnalyzeMAPBaselineWorkTo", rstrAnalyzeMAPBaselineWorkTo);
        rbolAnalyzeBaselineCostRequired = flag("pprcAnalyzeBaselineCostRequired");
        mapping(rbolAnalyzeBaselineCostRequired, "pprcAnalyzeMAPBaselineCostTo", rstrAnalyzeMAPBaselineCostTo);
        ReadDate(value("pprcAnalyzeOngoingProjectsFromDate"), rdteAnalyzeOngoingProjectsFromDate);
        ReadDate(value("pprcAnalyzeOngoingProjectsToDate"), rdteAnalyzeOngoingProjectsToDate);
        ReadDate(value("pprcAnalyzeActualCutOffDate"), rdteAnalyzeActualCutOffDate);
        rbolAnalyzeIncludeALLResources = flag("pprcAnalyzeIncludeALLResources");
        ReadDate(value("pprcAnalyzeFixedDurationProjectsFromDate"), rdteAnalyzeFixedDurationFromDate);
        ReadDate(value("pprcAnalyzeFixedDurationProjectsToDate"), rdteAnalyzeFixedDurationToDate);
        rstrAnalyzeUpdateTimescale = NzString(value("pprcAnalyzeUpdateTimescale"));
        ReadDate(value("pprcAnalyzeResourceAvailabilityFromDate"), rdteAnalyzeAvailabilityFromDate);
        ReadDate(value("pprcAnalyzeResourceAvailabilityToDate"), rdteAnalyzeAvailabilityToDate);
        return true;
    } catch (...) {
        ReportFailure("-006", messages::kErrorGettingAnalysisOptions);
        return false;
    }
}

bool clsPlanRunControls::pGetStandardRunDefaultFilters(std::int32_t vlngProjectPlanRunNumber,
                                                       std::int32_t& rlngDefaultCalendarFilter,
                                                       std::int32_t& rlngDefaultResourceFilter,
                                                       std::int32_t& rlngDefaultProjectFilter) {
    rlngDefaultCalendarFilter = 0;
    rlngDefaultResourceFilter = 0;
    rlngDefaultProjectFilter = 0;
    support::ScopedRecordset run(ThisComponent());
    try {
        mstatement = RunSelect("pprcDefaultCalendarFilter, pprcDefaultResourceFilter, pprcDefaultProjectFilter",
                               vlngProjectPlanRunNumber);
        run.OpenReadOnly(mstatement);
        if (run.Empty()) return false;
        // The ids are read whole: a saved filter numbered past 32767 is as good as any.
        rlngDefaultCalendarFilter = modStringHandler::NzLong((*run)["pprcDefaultCalendarFilter"].Value());
        rlngDefaultResourceFilter = modStringHandler::NzLong((*run)["pprcDefaultResourceFilter"].Value());
        rlngDefaultProjectFilter = modStringHandler::NzLong((*run)["pprcDefaultProjectFilter"].Value());
        return true;
    } catch (...) {
        ReportFailure("-S01", messages::kErrorGettingStandardRunFilters);
        return false;
    }
}

bool clsPlanRunControls::pUpdateStandardRunDefaultFilters(std::int32_t vlngProjectPlanRunNumber,
                                                          std::optional<std::int32_t> vlngDefaultCalendarFilter,
                                                          std::optional<std::int32_t> vlngDefaultResourceFilter,
                                                          std::optional<std::int32_t> vlngDefaultProjectFilter) {
    support::ScopedRecordset run(ThisComponent());
    try {
        mstatement =
            RunSelect("pprcRunID, pprcDefaultCalendarFilter, pprcDefaultResourceFilter, pprcDefaultProjectFilter",
                      vlngProjectPlanRunNumber);
        run.OpenDynamic(mstatement);
        if (run.Empty()) return false;
        if (vlngDefaultCalendarFilter) (*run)["pprcDefaultCalendarFilter"] = *vlngDefaultCalendarFilter;
        if (vlngDefaultResourceFilter) (*run)["pprcDefaultResourceFilter"] = *vlngDefaultResourceFilter;
        if (vlngDefaultProjectFilter) (*run)["pprcDefaultProjectFilter"] = *vlngDefaultProjectFilter;
        run->Update();
        return true;
    } catch (...) {
        ReportFailure("-S02", messages::kErrorUpdatingStandardRunFilters);
        return false;
    }
}

}  // namespace ProjectScheduler
