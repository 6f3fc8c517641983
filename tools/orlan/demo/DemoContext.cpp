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
    return StartTerminalProgress(context, std::cout);
}

}  // namespace orlan::host::demo
