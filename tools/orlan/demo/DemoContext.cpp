#include <cstdlib>
#include <iostream>

#include "DemoSteps.h"
#include "orlan/data/DriverSettings.h"
#include "orlan/files/ReplacingFile.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/RuntimeError.h"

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

std::filesystem::path UseTheDemosRegistry(const DemoContext& demo) {
    const std::filesystem::path hives = std::filesystem::absolute(demo.outputFolder.parent_path() / "registry");
    std::filesystem::create_directories(hives);
    const std::optional<std::string> driver = data::SqlServerOdbcDriverSetting();
    ::setenv("ORLAN_REGISTRY_DIR", hives.c_str(), 1);
    data::KeepSqlServerOdbcDriverSetting(driver);
    return hives;
}

void WriteDemoFile(const std::filesystem::path& file, std::string_view text) {
    files::WriteWholeFile(file, text, {err::PathFileAccessError, kDefaultErrorSource,
                                       "The demo's file " + file.string() + " cannot be written"});
}

DemoProgressBar StartProgressBar(const OrlanShared::CallerContext& context) {
    return StartTerminalProgress(context, std::cout);
}

}  // namespace orlan::host::demo
