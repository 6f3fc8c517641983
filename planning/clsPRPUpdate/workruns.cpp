// Actual and remaining work runs: each selected project's timesheet rows
// written into its plan, its lines and pairing stamped with the run.
#include "OrlanShared/TransactionLevel.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

bool clsPRPUpdate::UpdatePlansForWork() {
    Component& component = ThisComponent();
    bool result = false;
    try {
        const bool hasProjects = GetPlanProjectsSelected();
        // A selection that failed is no empty run: it is not completed.
        if (!mrstProjectsSelected) return false;
        if (hasProjects && mobjProgressBar) InitialiseRunProgressBar();
        if (hasProjects) IncrementProgress();
        const bool actual = mRun.type == RunTypes().pUpdateActualWork();
        bool failed = false;
        for (; hasProjects && !mrstProjectsSelected->IsEOF(); mrstProjectsSelected->MoveNext()) {
            const std::string code = NzString((*mrstProjectsSelected)["ppriProjectCode"].Value());
            const std::string title = NzString((*mrstProjectsSelected)["Project Title"].Value());
            if (ItemCarriedOut(*mrstProjectsSelected)) {
                // Its hours went into its plan in an earlier pass: counted, not written again.
                if (GetPlanTimesheetsSelected(code))
                    for (; !mrstTimesheetsSelected->IsEOF(); mrstTimesheetsSelected->MoveNext()) ++mRun.timesheets;
                else if (!mrstTimesheetsSelected)
                    failed = true;
            } else if (GetPlanTimesheetsSelected(code)) {
                for (; !mrstTimesheetsSelected->IsEOF(); mrstTimesheetsSelected->MoveNext()) ++mRun.timesheets;
                mrstTimesheetsSelected->MoveFirst();
                const bool updated =
                    actual ? mobjMSPPlanUpdate->pUPDATE_MPP_For_ActualWork(mRun.run, mRun.type,
                                                                          *mrstTimesheetsSelected, code, title)
                           : mobjMSPPlanUpdate->pUPDATE_MPP_For_RemainingWork(mRun.run, mRun.type,
                                                                             *mrstTimesheetsSelected, code, title);
                // Only a plan that took the hours has them stamped: the others go again in a later run.
                if (updated) {
                    StampWorkTaken(code);
                } else {
                    ReportItemFailure("-057", messages::kErrorUpdatingPlansForWork,
                                      messages::kPlanNotUpdated + RunItemPlanName(code, title));
                    failed = true;
                }
            } else if (!mrstTimesheetsSelected) {
                failed = true;  // the rows could not be read (reported)
            }
            ++mRun.projects;
            IncrementProgress();
        }
        if (!failed) {
            mRun.completed = orlan::Now();
            result = UpdateRunStatusToComplete();
        }
    } catch (...) {
        ReportFailure("-026", messages::kErrorUpdatingPlansForWork);
        result = false;
    }
    modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
    modDataAccessHandler::CloseRecordset(component, mrstTimesheetsSelected);
    return result;
}

void clsPRPUpdate::StampWorkTaken(const std::string& code) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    // The lines' stamp and the pairing's go in together, so a plan's stamps wait on the disk once; each
    // step still reports its own failure, which undoes only that step.
    const long level = connection.BeginTrans();
    pUpdateDAYSHEETDETAILLastProjectPlanRun(mRun.run, mRun.type, std::nullopt, std::nullopt, code);
    modProjectResourcePlanning::UpdateProjectCrossReference(component, code, true, false, false);
    try {
        // Carried out together with its stamps, so that a retry of the run leaves this project be.
        MarkProjectItemsCarriedOut(code);
        CommitLevel(connection, level);
    } catch (...) {
        if (connection.TransactionLevel() >= level) connection.RollbackTrans();
        ReportFailure("-U02", messages::kErrorStampingTimesheetRun, false);
    }
}

}  // namespace ProjectScheduler
