#include <iostream>

#include "DemoSteps.h"
#include "orlan/sample/SampleFinance.h"

namespace orlan::host::demo {

OrlanShared::CallerContext FrontEndContext(const DemoContext& demo, const std::string& callingObjectID) {
    OrlanShared::CallerContext context;
    context.vstrDatabaseConnection = demo.connectionText;
    context.vstrSystemUserID = "admin";
    context.vlngPID = 1;
    context.vstrDBtype = OrlanShared::kSqlServer;
    context.vstrOrlanDateEntryFormat = "dd/mm/yyyy";
    context.vstrCallingObjectID = callingObjectID;
    context.vstrOrlanBuildNumber = ORLAN_VERSION;
    context.vlngCompanyID = sample::kSampleCompanyID;
    context.vstrCurrencyCode = sample::kSampleCurrencyCode;
    context.vadoDBConnection = demo.connection;
    return context;
}

DemoProgressBar StartProgressBar(const OrlanShared::CallerContext& context) {
    DemoProgressBar progress{std::make_shared<TerminalProgressBar>(std::cout),
                             std::make_shared<CommonKit::clsProgressBar>()};
    progress.bar->SetEvents(progress.view);
    progress.bar->pInitializeProgressBar(context.vstrSystemUserID, context.vlngPID, context.vstrDBtype,
                                         context.vstrOrlanDateEntryFormat, context.vstrCallingObjectID,
                                         context.vbooDisplayErrorMessage, context.vstrOrlanBuildNumber,
                                         context.vstrOrlanBuildDate);
    return progress;
}

}  // namespace orlan::host::demo
