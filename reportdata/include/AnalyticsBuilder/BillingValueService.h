#pragma once

#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"

namespace CommonKit {
class clsProgressBar;
}

namespace AnalyticsBuilder {

// What the two billing value services share: the initialise step, the
// progress bar and the cancel flag, which the services keep but never use
// (they report no progress and cannot be cancelled).
class BillingValueService {
public:
    BillingValueService();
    // Drops the progress bar and releases the component's statement
    // executor; the component's connection stays open.
    virtual ~BillingValueService();
    BillingValueService(const BillingValueService&) = delete;
    BillingValueService& operator=(const BillingValueService&) = delete;

    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar);
    // Stores the flag, then yields to the host once.
    void pbooCancelProcessing(bool booCancelProcessing);

protected:
    // Takes the caller's connection, or opens the component's from the caller's text.
    void Initialize(const OrlanShared::CallerContext& context);

private:
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    bool mbooCancelProcessing = false;
};

}  // namespace AnalyticsBuilder
