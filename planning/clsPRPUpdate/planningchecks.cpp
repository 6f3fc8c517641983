// Whether the plans of a planning run may be opened, and whether an
// analysis run may build, replace or open its analysis plan.
#include <algorithm>
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using modStringHandler::NzString;

namespace {

// A project item of a planning or analysis run as the checks read it.
struct PlanningRunItem {
    std::string code;
    std::string title;
    bool ticked = false;
    bool hasCode = false;
};

// A Null tick is no tick: the item stays unticked on the run.
bool PlanningItemTicked(const orlan::Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

// The pool's plan name inside its stored path: what follows the plan root
// and one separator, or the whole path when the root is not in it.
std::string PoolPlanNameOf(const std::string& poolPath, const std::string& root) {
    const std::size_t at = root.empty() ? std::string::npos : poolPath.find(root);
    if (at == std::string::npos) return poolPath;
    const std::size_t start = at + root.size() + 1;
    return start >= poolPath.size() ? std::string() : poolPath.substr(start);
}

orlan::data::Statement ProjectItemsStatement(std::int32_t run) {
    return "SELECT ppriProjectCode, ppriProjectTitle, ppriSelectedFlag FROM ProjectPlanRunItems WHERE ppriRunID = " +
           orlan::data::Bound(run) + " AND ppriEmployeeNumber IS NULL";
}

orlan::data::Statement AnalysisItemsStatement(std::int32_t run) {
    return "SELECT ProjectPlanRunItems.ppriProjectCode, ProjectPlanRunItems.ppriSelectedFlag, "
           "ProjectPlanRunControl.pprcDateTimeStarted, ProjectPlanRunControl.pprcLastUpdatedBySystemUserID "
           "FROM ProjectPlanRunItems INNER JOIN ProjectPlanRunControl "
           "ON ProjectPlanRunItems.ppriRunID = ProjectPlanRunControl.pprcRunID "
           "WHERE ProjectPlanRunItems.ppriRunID = " +
           orlan::data::Bound(run) + " AND ProjectPlanRunItems.ppriEmployeeNumber IS NULL";
}

}  // namespace

bool clsPRPUpdate::pOkToProceedWithProjectPlanning(std::int32_t lngRunNumber, const std::string&,
                                                   bool bolOpenConsolidated, bool bolOpenForEdit) {
    Component& component = ThisComponent();
    try {
        std::vector<PlanningRunItem> items;
        {
            support::ScopedRecordset rows(component);
            mstatement = ProjectItemsStatement(lngRunNumber);
            rows.OpenDynamic(mstatement);
            for (; !rows->IsEOF(); rows->MoveNext())
                items.push_back({NzString((*rows)["ppriProjectCode"].Value()),
                                 NzString((*rows)["ppriProjectTitle"].Value()),
                                 PlanningItemTicked((*rows)["ppriSelectedFlag"].Value()),
                                 !IsNullOrEmpty((*rows)["ppriProjectCode"].Value())});
        }
        if (items.empty()) {
            Refuse(messages::kNoProjectsForPlanning);
            return false;
        }
        const long count = static_cast<long>(items.size());
        if (bolOpenConsolidated && count > Parameters().pMaximumProjectsAllowedConsolidation()) {
            Refuse(messages::kTooManyForConsolidation);
            return false;
        }
        if (!bolOpenConsolidated && count > Parameters().pMaximumProjectsAllowedOpen()) {
            Refuse(messages::kTooManyForIndividual);
            return false;
        }
        const std::string root = Parameters().pMSProjectPlanStorageRootPath();
        long sharers = 0, pools = 0;
        CodeList locked, viewed;
        std::vector<std::string> lockedPools;
        for (const PlanningRunItem& item : items) {
            if (!item.hasCode) continue;
            if (!item.ticked) {
                Refuse(messages::kNonSelectedProjectsForPlanning);
                return false;
            }
            const std::string named = RunItemPlanName(item.code, item.title);
            if (!modProjectResourcePlanning::CheckPlanNameExists(component, named)) {
                Refuse(messages::kPlanningRunPlanMissingHead + named + messages::kRefreshOrRemoveTail);
                return false;
            }
            std::int32_t planID = 0;
            std::string poolPlan;
            if (bolOpenForEdit) {
                std::string poolPath;
                bool isPool = false;
                if (modProjectResourcePlanning::CheckPlanAttachedToPool(component, item.code, poolPath, isPool)) {
                    ++sharers;
                    const std::string poolName = PoolPlanNameOf(poolPath, root);
                    OpenState state;
                    if (IsProjectPlanOpenByName(poolName, state) && state.forEdit &&
                        std::find(lockedPools.begin(), lockedPools.end(), poolName) == lockedPools.end())
                        lockedPools.push_back(poolName);
                }
                if (modProjectResourcePlanning::CheckPlanIsResourcePool(component, item.code, planID, poolPlan)) {
                    ++pools;
                    if (Parameters().pDisallowDirectEditOfResourcePlans()) {
                        Refuse(messages::kPoolEditDisallowed);
                        return false;
                    }
                    std::string lockedSharers;
                    if (modProjectResourcePlanning::CheckPoolSharersLocked(component, named, lockedSharers)) {
                        Refuse(messages::kSharersLockedHead + lockedSharers + messages::kSharersLockedTail);
                        return false;
                    }
                }
            }
            if (bolOpenConsolidated &&
                modProjectResourcePlanning::CheckPlanIsResourcePool(component, item.code, planID, poolPlan)) {
                Refuse(messages::kPoolInConsolidation);
                return false;
            }
            AddOpenPlan(item.code, locked, viewed);
        }
        if (!NoOpenPlans(locked, viewed, messages::kPlanningPlansLockedHead, messages::kPlanningPlansViewedHead,
                         messages::kPlansNotLockedTail))
            return false;
        if (!lockedPools.empty()) {
            std::string list;
            for (const std::string& pool : lockedPools) list += (list.empty() ? "" : "\r\n") + pool;
            Refuse(messages::kPoolsLockedHead + list + messages::kPoolsLockedTail);
            return false;
        }
        if (sharers > 0 && pools > 0) {
            Refuse(messages::kSharersAndPoolsTogether);
            return false;
        }
        return true;
    } catch (...) {
        ReportFailure("-008", messages::kErrorCheckingPlanning);
        return false;
    }
}

bool clsPRPUpdate::pCheckProjectAnalysisProjectsSelected(std::int32_t lngRunNumber) {
    try {
        bool hasItems = false;
        {
            support::ScopedRecordset rows(ThisComponent());
            mstatement = AnalysisItemsStatement(lngRunNumber);
            rows.OpenDynamic(mstatement);
            hasItems = !rows.Empty();
        }
        return hasItems || Ask(messages::kNoProjectsForAnalysis);
    } catch (...) {
        ReportFailure("-059", messages::kErrorCheckingAnalysisProjects);
        return false;
    }
}

bool clsPRPUpdate::pOkToProceedWithProjectAnalysis(std::int32_t lngRunNumber, bool vbolCheckProjectExists,
                                                   bool vbolAnalysisOpenPlanMode) {
    Component& component = ThisComponent();
    try {
        std::string user;
        orlan::Date started;
        {
            support::ScopedRecordset rows(component);
            mstatement = AnalysisItemsStatement(lngRunNumber);
            rows.OpenDynamic(mstatement);
            if (!rows.Empty()) {
                user = NzString((*rows)["pprcLastUpdatedBySystemUserID"].Value());
                const orlan::Variant& start = (*rows)["pprcDateTimeStarted"].Value();
                if (!start.IsNull()) started = orlan::CDate(start);
            }
            for (; !rows->IsEOF(); rows->MoveNext()) {
                if (!IsNullOrEmpty((*rows)["ppriProjectCode"].Value()) &&
                    !PlanningItemTicked((*rows)["ppriSelectedFlag"].Value())) {
                    Refuse(messages::kNonSelectedProjectsForAnalysis);
                    return false;
                }
            }
        }
        SetAnalysisProjectCodeAndTitle(lngRunNumber);
        const std::string named = RunItemPlanName(mstrAnalysisProjectCode, mstrAnalysisProjectTitle);
        if (vbolAnalysisOpenPlanMode) {
            if (modProjectResourcePlanning::CheckPlanNameExists(component, named)) return true;
            Refuse(messages::kAnalysisPlanNotCreated);
            return false;
        }
        if (!vbolCheckProjectExists || !modProjectResourcePlanning::CheckPlanNameExists(component, named)) return true;
        OpenState state;
        IsProjectPlanOpenByName(named + ".MPP", state);
        if (state.forEdit) {
            Refuse(messages::kAnalysisPlanLocked);
            return false;
        }
        if (state.forView) {
            Refuse(messages::kAnalysisPlanOpen);
            return false;
        }
        return Ask(messages::kAnalysisExistsHead + user + " at " +
                   orlan::Format(orlan::Variant(started), "General Date") + messages::kAnalysisExistsTail);
    } catch (...) {
        ReportFailure("-009", messages::kErrorCheckingAnalysis);
        return false;
    }
}

}  // namespace ProjectScheduler
