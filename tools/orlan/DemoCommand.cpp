#include "DemoCommand.h"

#include <fmt/core.h>

#include "demo/DemoSteps.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/schema/Schema.h"

namespace orlan::host {

int RunDemo(const std::filesystem::path& demoFolder) {
    std::filesystem::create_directories(demoFolder / "out");
    const std::filesystem::path database = demoFolder / "orlan-demo.db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(database.string() + suffix);
    data::CreateSqliteFile(database);

    demo::DemoContext context;
    context.connectionText = "sqlite:" + database.string();
    context.outputFolder = demoFolder / "out";
    procedures::EnsureRegistered();
    context.connection = data::Connection::Create();
    context.connection->Open(context.connectionText);
    schema::CreateSchema(*context.connection);
    fmt::print("Orlansuite demo: {}\n", std::filesystem::absolute(database).string());

    sample::BuildSampleFirm(*context.connection, {}, [](const std::string& section, long done, long total) {
        if (done == total) fmt::print("  sample firm: {} ({})\n", section, total);
    });
    demo::ShowFinance(context);
    demo::BuildPermissions(context);
    demo::ReconcileQuotes(context);
    demo::ApproveTimesheets(context);
    return 0;
}

}  // namespace orlan::host
