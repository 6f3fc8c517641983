/*
 * Keeps the progress bar and the cancel flag per object, while initializing and releasing act on
 * the component that the whole thread shares.
 */
#include "AnalyticsBuilder/BillingValueService.h"

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/ui/ProgressPump.h"

namespace AnalyticsBuilder {

BillingValueService::BillingValueService() = default;

BillingValueService::~BillingValueService() {
    mobjProgressBar.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void BillingValueService::Initialize(const OrlanShared::CallerContext& context) { ThisComponent().Initialize(context); }

void BillingValueService::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) {
    mobjProgressBar = std::move(objProgressBar);
}

// The flag is stored before events are pumped, so code run by the pump already sees it.
void BillingValueService::pbooCancelProcessing(bool booCancelProcessing) {
    mbooCancelProcessing = booCancelProcessing;
    orlan::ui::DoEvents();
}

}  // namespace AnalyticsBuilder
