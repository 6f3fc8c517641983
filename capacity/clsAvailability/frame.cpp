// The class as a whole: its initialise and terminate steps, its progress
// bar, and how its members report a failure.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsAvailability.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "Support.h"
#include "orlan/data/ShownStatement.h"

namespace CapacityPlanner {

using namespace OrlanShared;

// ThisComponent is per thread, so data access is released for the thread that destroys the object.
clsAvailability::~clsAvailability() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsAvailability::pInitializeAvailability(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
}

void clsAvailability::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}

// Without a progress bar this and IncrementProgress do nothing, so callers need not test for one.
void clsAvailability::InitialiseProgress(long steps) {
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(steps));
}

void clsAvailability::IncrementProgress() {
    if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
}

// Must come before the statement is run: members execute the stored pair, and ReportFailure shows
// it.
void clsAvailability::SetSQL(orlan::data::Statement statement) {
    mstrSQL = std::move(statement.sql);
    mvarSQLValues = std::move(statement.parameters);
}

// Called from the catch block of Trapped. The statement shown is the last one set, so a body that
// throws before its own SetSQL is reported with an earlier statement.
void clsAvailability::ReportFailure(const char* step, const char* text, std::optional<bool> displayFlag) {
    ++mlngFailuresReported;
    modErrorHandler::ReportCurrentError(ThisComponent(), availability::Point(step), text,
                                        orlan::data::ShownStatement(mstrSQL, mvarSQLValues), {displayFlag, false});
}

}  // namespace CapacityPlanner
