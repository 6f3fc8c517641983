// The demo's quote step answers for the reconciliation: a quote that fails
// makes it fail, and so the demo's exit code.
#include <gtest/gtest.h>

#include "../demo/DemoSteps.h"
#include "SalesDesk/ReconcileHost.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/testkit/ScriptedHost.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"

namespace orlan::host::demo {
namespace {

class DemoQuotesTest : public ::testing::Test {
protected:
    DemoQuotesTest() {
        procedures::EnsureRegistered();
        SalesDesk::host::ForgetThreadConnections();
        sample::BuildSampleFirm(*db.Connection());
        demo.connectionText = db.ConnectionString();
        demo.connection = db.Connection();
        demo.outputFolder = folder.Path();
    }

    testkit::TestDatabase db;
    testkit::TemporaryFolder folder{"orlan-demo-out"};
    testkit::ScriptedHost host;
    DemoContext demo;
};

TEST_F(DemoQuotesTest, TheStepAnswersWhetherEveryQuoteWasReconciled) {
    EXPECT_TRUE(ReconcileQuotes(demo));
    db.Connection()->Execute("UPDATE QuoteHeader SET CurrencyCode = 'XXX' WHERE QuoteNumber = 'Q000002'");
    EXPECT_FALSE(ReconcileQuotes(demo));
}

}  // namespace
}  // namespace orlan::host::demo
