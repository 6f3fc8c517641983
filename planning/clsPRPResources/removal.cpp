// The user's review of a run's resources carried to the run: review rows
// taken out with the run items behind them, and the ticks copied onto the items.
#include <tuple>
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
using orlan::Variant;
using prpselection::ConditionList;

namespace {

// A review row as its key: employee, project (" " when none), week.
using ReviewRowKey = std::tuple<std::string, std::string, orlan::Date>;

orlan::data::Statement LogonReviewRows() {
    const Component& component = ThisComponent();
    return "wkProjectPlanResourcesSelected.wkprSystemUserID = " + orlan::data::Bound(component.vstrSystemUserID) +
           " AND wkProjectPlanResourcesSelected.wkprSystemPID = " + orlan::data::Bound(component.vlngPID);
}

}  // namespace

clsPRPResources::Family clsPRPResources::FamilyOf(const std::string& runType) const {
    const clsPlanRunControls& types = RunTypes();
    if (runType == types.pAddResource() || runType == types.pChangeResourceDetail() ||
        runType == types.pDeleteResource())
        return Family::Resource;
    if (runType == types.pProjectPlanning() || runType == types.pProjectAnalysis()) return Family::Project;
    if (runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork()) return Family::Work;
    return Family::None;
}

orlan::data::Statement clsPRPResources::RunItemOfReviewRow(Family family, std::int32_t run, const std::string& employee,
                                                           const std::string& project, orlan::Date weekEnd) const {
    ConditionList item;
    item.Add("ProjectPlanRunItems.ppriRunID = " + orlan::data::Bound(run));
    item.Add("ProjectPlanRunItems.ppriEmployeeNumber = " + orlan::data::Bound(employee));
    if (family == Family::Project)
        item.Add("ProjectPlanRunItems.ppriProjectCode = " + orlan::data::Bound(project));
    else item.Add("ProjectPlanRunItems.ppriProjectCode IS NULL");
    if (family == Family::Work)
        item.Add("ProjectPlanRunItems.ppriTimesheetWeekEndDate = " + orlan::data::BoundDay(weekEnd));
    return item.Joined();
}

bool clsPRPResources::DeletePlanRunItems(std::int32_t run, const std::string& runType, const std::string& employee,
                                         const std::string& project, orlan::Date weekEnd) {
    try {
        const Family family = FamilyOf(runType);
        if (family == Family::None) return true;
        mstatement =
            "DELETE FROM ProjectPlanRunItems WHERE " + RunItemOfReviewRow(family, run, employee, project, weekEnd);
        return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstatement.sql, mstatement.parameters);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-014"),
                                            messages::kErrorDeletingPlanRunItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPResources::RemoveReviewRows(std::int32_t run, const std::string& runType,
                                       const orlan::data::Statement& where, bool showProgress) {
    mstatement =
        "SELECT wkprEmployeeNumber, wkprProjectCode, wkprWeekEndDate FROM wkProjectPlanResourcesSelected WHERE " +
        LogonReviewRows() + " AND " + where;
    std::vector<ReviewRowKey> rows;
    {
        support::ScopedRecordset review(ThisComponent());
        review.OpenReadOnly(mstatement);
        for (; !review->IsEOF(); review->MoveNext())
            rows.emplace_back(NzString((*review)["wkprEmployeeNumber"].Value()),
                              NzString((*review)["wkprProjectCode"].Value()),
                              orlan::CDate((*review)["wkprWeekEndDate"].Value()));
    }
    for (const auto& [employee, project, weekEnd] : rows) {
        // The row stays for review while its run items are still in the run.
        if (DeletePlanRunItems(run, runType, employee, project, weekEnd)) {
            mstatement =
                "DELETE FROM wkProjectPlanResourcesSelected WHERE " + LogonReviewRows() +
                orlan::data::Statement{" AND wkprEmployeeNumber = ? AND wkprProjectCode = ? AND wkprWeekEndDate = ?",
                                       {employee, project, orlan::Variant(weekEnd.DatePart())}};

            modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        }
        if (showProgress) prpselection::IncrementProgress(mobjProgressBar);
    }
    return !rows.empty();
}

bool clsPRPResources::pRemoveRelatedResources(std::int32_t lngRunNumber, const std::string& strRunType,
                                              const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate) {
    try {
        ConditionList where;
        where.Add("wkprEmployeeNumber = " + orlan::data::Bound(vstrEmployeeNumber));
        if (FamilyOf(strRunType) == Family::Work)
            where.Add("wkprWeekEndDate = " + orlan::data::BoundDay(vdteWeekEndDate));
        return RemoveReviewRows(lngRunNumber, strRunType, where.Joined(), false);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-010"),
                                            messages::kErrorRemovingRelatedResources,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPResources::pRemoveRelatedResourcesForProject(std::int32_t lngRunNumber, const std::string& strRunType,
                                                        const std::string& vstrProjectCode) {
    try {
        return RemoveReviewRows(lngRunNumber, strRunType, "wkprProjectCode = " + orlan::data::Bound(vstrProjectCode),
                                false);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-011"),
                                            messages::kErrorRemovingResourcesByProject,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPResources::pRemoveNonSelectedResources(std::int32_t lngRunNumber, const std::string& strRunType,
                                                  const std::optional<std::string>& vvarEmployeeNumber,
                                                  std::optional<orlan::Date> vvarWeekEndDate) {
    try {
        ConditionList where;
        if (FamilyOf(strRunType) == Family::Work) {
            where.Add("wkprSelectFlagForWorkRunType = 0");
            where.AddText("wkprEmployeeNumber", vvarEmployeeNumber);
            where.AddDay("wkprWeekEndDate", vvarWeekEndDate);
        } else {
            where.Add("wkprSelect = 0");
        }
        return RemoveReviewRows(lngRunNumber, strRunType, where.Joined(), true);
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-012"),
                                            messages::kErrorRemovingNonSelectedRecords,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPResources::pRemoveNonSelectedProjectResources(std::int32_t lngRunNumber, const std::string& strRunType) {
    try {
        if (FamilyOf(strRunType) != Family::Project) return false;
        const Component& component = ThisComponent();
        mstatement = {
            "SELECT DISTINCT wkppProjectCode FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = ?"
            " AND wkppSystemPID = ? AND wkppSelect = 0",
            {component.vstrSystemUserID, component.vlngPID}};
        std::vector<std::string> projects;
        {
            support::ScopedRecordset unticked(ThisComponent());
            unticked.OpenReadOnly(mstatement);
            for (; !unticked->IsEOF(); unticked->MoveNext())
                projects.push_back(NzString((*unticked)["wkppProjectCode"].Value()));
        }
        for (const std::string& project : projects)
            RemoveReviewRows(lngRunNumber, strRunType, "wkprProjectCode = " + orlan::data::Bound(project), false);
        return !projects.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-013"),
                                            messages::kErrorRemovingNonSelectedProjectResources,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPResources::pUpdatedSelectedResources(std::int32_t lngRunNumber, const std::string& strRunType) {
    try {
        mstatement =
            "SELECT wkprEmployeeNumber, wkprProjectCode, wkprWeekEndDate, wkprSelect, "
            "wkprSelectFlagForWorkRunType FROM wkProjectPlanResourcesSelected WHERE " +
            LogonReviewRows();
        struct Tick {
            ReviewRowKey key;
            Variant select;
            Variant workSelect;
        };
        std::vector<Tick> ticks;
        {
            support::ScopedRecordset review(ThisComponent());
            review.OpenReadOnly(mstatement);
            for (; !review->IsEOF(); review->MoveNext()) {
                auto value = [&](const char* column) { return (*review)[column].Value(); };
                ticks.push_back({{NzString(value("wkprEmployeeNumber")), NzString(value("wkprProjectCode")),
                                  orlan::CDate(value("wkprWeekEndDate"))},
                                 value("wkprSelect"), value("wkprSelectFlagForWorkRunType")});
            }
        }
        for (const Tick& tick : ticks) {
            const auto& [employee, project, weekEnd] = tick.key;
            UpdatePlanRunItemSelectedFlag(lngRunNumber, strRunType, employee, project, weekEnd, tick.select,
                                          tick.workSelect);
        }
        return !ticks.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-015"),
                                            messages::kErrorUpdatingSelectFlag,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPResources::UpdatePlanRunItemSelectedFlag(std::int32_t run, const std::string& runType,
                                                    const std::string& employee, const std::string& project,
                                                    orlan::Date weekEnd, const Variant& select,
                                                    const Variant& workSelect) {
    try {
        const Family family = FamilyOf(runType);
        if (family == Family::None) return true;
        const bool work = family == Family::Work;
        const Variant& tick = work ? workSelect : select;
        const std::string value = tick.IsNull() ? "NULL" : (orlan::CBool(tick) ? "1" : "0");
        mstatement = std::string("UPDATE ProjectPlanRunItems SET ") +
                     (work ? "ppriSelectedFlagForWorkRunType" : "ppriSelectedFlag") + " = " + value + " WHERE " +
                     RunItemOfReviewRow(family, run, employee, project, weekEnd);
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-016"),
                                            messages::kErrorUpdatingPlanRunItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
