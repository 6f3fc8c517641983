#include <string>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

// Texts that cannot be opened: whatever the program says about them, no part
// of their passwords shows.
TEST(DatabaseCommand, AFailedInitialisationNeverPrintsAPassword) {
    for (const std::string& password : testkit::HostilePasswords()) {
        for (const char* base : {"postgresql://nobody@/nodb?host=/nonexistent/socket&port=1",
                                 "Provider=SQLOLEDB.1;User ID=nobody;Initial Catalog=x;Data Source=/nonexistent,1"}) {
            const std::string text = data::WithCredentials(base, "nobody", password);
            const Finished finished = RunOrlan({"db", "init", text});
            EXPECT_EQ(finished.exitCode, 1) << finished.output;
            EXPECT_NE(finished.output.find("orlan: error"), std::string::npos) << finished.output;
            EXPECT_FALSE(testkit::Leaks(finished.output)) << finished.output;
        }
    }
    const Finished broken = RunOrlan({"db", "init", "Provider=SQLOLEDB;Password=\"LEAK"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("The connection text cannot be read"), std::string::npos) << broken.output;
    EXPECT_FALSE(testkit::Leaks(broken.output)) << broken.output;
}

}  // namespace
}  // namespace orlan::host
