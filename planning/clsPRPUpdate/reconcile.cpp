// Pairing projects, and their plans' calendars and resources, with the
// mirrored plans again, for the projects the user's menu criteria choose.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

// Returns true only when at least one project was chosen and the loop ran to its end. A selection
// without projects gives false with no failure reported.
bool clsPRPUpdate::pReconcileProjectPlanCrossReferenceTables() {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr menu;
    support::ScopedRecordset projects(component);
    bool result = false;
    try {
        menu = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
        // A missing criteria row is raised as an error, so it ends in the catch below. Going on
        // without it would leave no condition to limit the projects.
        if (!menu || menu->IsEOF()) orlan::Raise(orlan::err::NoCurrentRecord, messages::kNoMenuCriteriaRow);
        // Left empty, the condition selects every project.
        orlan::data::Statement condition;
        if (modStringHandler::VariantToBoolean((*menu)["ProjectAnalysis"].Value())) {
            const orlan::Variant range =
                modReport::GetProjectAnalysisRange(component, mstrCallingObjectID, orlan::Variant(""), "PROJECT", "");
            // A range that could not be built never widens the selection.
            if (range.IsEmpty()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kAnalysisRangeFailed);
            condition = {orlan::CStr(range), {}};
        } else {
            const orlan::Variant from = (*menu)["FromProjectCode"].Value();
            // Null and the any-code value both leave the condition empty. Any other value picks
            // the one project with exactly that code, bound as a parameter and not written into
            // the SQL text.
            if (!from.IsNull() && orlan::CStr(from) != prpselection::kAnyEightCharacterCode)
                condition = "(PROJECT.\"Project Code\" = " + orlan::data::Bound(orlan::CStr(from)) + ")";
        }
        mstatement = "SELECT PROJECT.\"Project Code\" FROM PROJECT" +
                     (condition.sql.empty() ? orlan::data::Statement{} : " WHERE " + condition);

        projects.OpenReadOnly(mstatement);
        if (!projects.Empty()) {
            // The rows are counted by walking them, as the progress bar needs its total first.
            // Without MoveFirst the second loop would start at the end and reconcile nothing.
            long count = 0;
            for (; !projects->IsEOF(); projects->MoveNext()) ++count;
            projects->MoveFirst();
            InitialiseProgress(static_cast<std::int32_t>(count));
            IncrementProgress();
            for (; !projects->IsEOF(); projects->MoveNext()) {
                const std::string code = NzString((*projects)["Project Code"].Value());
                modProjectResourcePlanning::ReconcileProjectCrossReference(component, code);
                modProjectResourcePlanning::ReconcileCalendarCrossReference(component, false, false, code);
                modProjectResourcePlanning::ReconcileResourceCrossReference(component, false, false, code);
                IncrementProgress();
            }
            result = true;
        }
    } catch (...) {
        ReportFailure("-033", messages::kErrorDeletingProjectPlans);
        result = false;
    }
    // The menu recordset has no scoped owner as the projects have, so it is closed here, after
    // success and after a caught failure alike.
    modDataAccessHandler::CloseRecordset(component, menu);
    return result;
}

}  // namespace ProjectScheduler
