#include <gtest/gtest.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "orlan/testkit/ComponentTest.h"

namespace AnalyticsBuilder {
namespace {

class ComponentContextTest : public orlan::testkit::ComponentTest {};

// Another component must never get the connection string built from a data
// source: it gets the name, or nothing, and the connection only when asked.
TEST_F(ComponentContextTest, HandsOnTheDataSourceNameNeverTheConnectionText) {
    OrlanShared::CallerContext handedIn = context;
    handedIn.vadoDBConnection = nullptr;
    ThisComponent().Initialize(handedIn);
    ASSERT_FALSE(ThisComponent().storedConnectionText.empty());

    const OrlanShared::CallerContext alone = ComponentContext(false);
    EXPECT_EQ(alone.vstrDatabaseConnection, "");
    EXPECT_EQ(alone.vadoDBConnection, nullptr);
    EXPECT_EQ(alone.vstrSystemUserID, context.vstrSystemUserID);
    EXPECT_EQ(alone.vlngPID, context.vlngPID);
    EXPECT_EQ(ComponentContext(true).vadoDBConnection, ThisComponent().connection);

    ThisComponent().dataSourceName = "OrlanServer";
    EXPECT_EQ(ComponentContext(false).vstrDatabaseConnection, "OrlanServer");
    ThisComponent().dataSourceName.clear();
}

}  // namespace
}  // namespace AnalyticsBuilder
