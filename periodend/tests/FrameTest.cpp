// The class's initialise step and its cancel flag.
#include "CycleCloser/CycleCloser.h"
#include "PeriodEndFixture.h"
#include "orlan/ui/ProgressPump.h"

namespace CycleCloser::testing {
namespace {

class FrameTest : public orlan::testkit::ComponentTest {};

TEST_F(FrameTest, WithoutACallersConnectionTheComponentOpensItsOwnWithAFiveMinuteTimeOut) {
    // The connection belongs to the component and not to the object, so a leftover one is dropped
    // first; otherwise the check below could pass without the initialise step opening anything.
    ThisComponent().connection.reset();
    clsPeriodEndProcessing periodEnd;
    periodEnd.pInitializePeriodEndProcessing(context);
    ASSERT_TRUE(ThisComponent().connection);
    EXPECT_NE(ThisComponent().connection, db.Connection());
    EXPECT_EQ(ThisComponent().connection->CommandTimeout(), 300);

    context.vadoDBConnection = db.Connection();
    periodEnd.pInitializePeriodEndProcessing(context);
    EXPECT_EQ(ThisComponent().connection, db.Connection());
}

TEST_F(FrameTest, SettingTheCancelFlagYieldsToTheHost) {
    int yields = 0;
    const orlan::ui::ScopedProgressHook hook([&] { ++yields; });
    context.vadoDBConnection = db.Connection();
    clsPeriodEndProcessing periodEnd;
    periodEnd.pInitializePeriodEndProcessing(context);
    periodEnd.pbooCancelProcessing(true);
    periodEnd.pbooCancelProcessing(false);
    // The hook was in place before the initialise step, so 2 is the whole total: one yield for
    // setting true, one for setting false.
    EXPECT_EQ(yields, 2);
}

}  // namespace
}  // namespace CycleCloser::testing
