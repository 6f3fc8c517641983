// The class as a whole: creation and release, the initialise step, the
// progress bar and the cancel flag, and how its members report a failure.
#include "CommonKit/clsProgressBar.h"
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "RollbackRowProcedure.h"
#include "Support.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/ProgressPump.h"

namespace CycleCloser {

using namespace OrlanShared;

namespace {
constexpr long kConnectionTimeoutSeconds = 300;
}

clsPeriodEndProcessing::clsPeriodEndProcessing() { periodend::EnsureTimesheetRowRollbackRegistered(); }

clsPeriodEndProcessing::~clsPeriodEndProcessing() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsPeriodEndProcessing::pInitializePeriodEndProcessing(const CallerContext& context) {
    ThisComponent().Initialize(context, orlan::Variant(static_cast<std::int32_t>(kConnectionTimeoutSeconds)));
}

void clsPeriodEndProcessing::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) {
    if (!mobjProgressBar) mobjProgressBar = std::move(objProgressBar);
}

void clsPeriodEndProcessing::pbooCancelProcessing(bool booCancelProcessing) {
    mbooCancelProcessing = booCancelProcessing;
    orlan::ui::DoEvents();
}

void clsPeriodEndProcessing::InitialiseProgress(orlan::data::Recordset* rstRecords, std::int32_t lngCount) {
    if (!mobjProgressBar) return;
    if (rstRecords)
        mobjProgressBar->pInitialiseProgressBar(rstRecords, 0);
    else
        mobjProgressBar->pInitialiseProgressBar(nullptr, lngCount);
}

void clsPeriodEndProcessing::DisplayProgress(const std::string& strLabel, const std::string& strKey) {
    if (!mobjProgressBar) return;
    mobjProgressBar->pDisplayProgressKeyField(strLabel, strKey);
    orlan::ui::DoEvents();
}

void clsPeriodEndProcessing::IncrementProgress() {
    if (!mobjProgressBar) return;
    mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

void clsPeriodEndProcessing::ReportFailure(const char* step, const char* text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), periodend::Point(step), text,
                                        orlan::data::ShownStatement(mstatement));
}

}  // namespace CycleCloser
