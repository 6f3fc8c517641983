/*
 * Checks the marks that LockPlan, LockPlanForUpdate and UnlockPlan leave on one mirrored row, and
 * how MachineID is put together. The fixture hands its database connection to the shared
 * component, through which the locking functions reach the same row that Read looks at.
 */
#include <gtest/gtest.h>

#include "PlanSaveFixture.h"
#include "ScheduleSync/ScheduleSync.h"
#include "ScheduleSync/modMSPDataUpdateHandler.h"
#include "orlan/testkit/ScopedEnvironment.h"

namespace ScheduleSync::testing {
namespace {

namespace mod = modMSPDataUpdateHandler;
using orlan::CLng;

// The apostrophe would end a quoted SQL literal, so these tests also show that the name is passed
// as a parameter.
constexpr const char* kPlan = "O'Brien-Plan.mpp";

class PlanLocksTest : public PlanSaveTest {
protected:
    PlanLocksTest() {
        ThisComponent().connection = db.Connection();
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 3}, {"PROJ_NAME", kPlan}});
    }
    // Drops the shared component's hold on this fixture's connection, so that it does not carry
    // over into the next test.
    ~PlanLocksTest() override { ThisComponent().connection.reset(); }

    struct Marks {
        long openings;
        long readWrite;
        long locked;
        orlan::Variant machine;
    };
    // Takes the first row without a check, so the table must hold the plan's row.
    Marks Read() const {
        // Read as stored: the opening marks are counts, not flags.
        const auto row = Rows("SELECT PROJ_READ_ONLY AS n, PROJ_READ_WRITE AS rw, PROJ_LOCKED AS l, "
                              "PROJ_MACHINE_ID FROM MSP_PROJECTS_Lite")[0];
        return {CLng(row.at("n")), CLng(row.at("rw")), CLng(row.at("l")), row.at("PROJ_MACHINE_ID")};
    }
};

TEST_F(PlanLocksTest, EachReleaseClearsOnlyItsOwnOpening) {
    ASSERT_TRUE(mod::LockPlan(kPlan, false, true));
    ASSERT_TRUE(mod::LockPlan(kPlan, true, false));
    EXPECT_EQ(Read().openings, 2);
    EXPECT_EQ(Read().readWrite, 1);
    EXPECT_EQ(orlan::CStr(Read().machine), mod::MachineID());

    ASSERT_TRUE(mod::LockPlanForUpdate(kPlan, true));
    EXPECT_EQ(Read().locked, 1);

    // The count goes from 2 to 1. A read-only release leaves the read-write and update marks
    // alone.
    ASSERT_TRUE(mod::UnlockPlan(kPlan, true));
    EXPECT_EQ(Read().openings, 1);
    EXPECT_EQ(Read().readWrite, 1) << "the read-write opening's mark stays";
    EXPECT_EQ(Read().locked, 1);
    EXPECT_FALSE(Read().machine.IsNull()) << "the plan is still open elsewhere";

    // The last release takes the count from 1 to 0, which also clears the machine.
    ASSERT_TRUE(mod::UnlockPlan(kPlan, false));
    EXPECT_EQ(Read().openings, 0);
    EXPECT_EQ(Read().readWrite, 0);
    EXPECT_EQ(Read().locked, 0);
    EXPECT_TRUE(Read().machine.IsNull());
}

TEST_F(PlanLocksTest, AReadWriteReleaseLeavesAReadOnlyOpeningOpen) {
    mod::LockPlan(kPlan, true, false);
    mod::LockPlan(kPlan, false, true);
    // Lowers the count from 2 to 1 and clears the read-write mark; the machine stays because an
    // opening is left.
    mod::UnlockPlan(kPlan, false);
    EXPECT_EQ(Read().openings, 1);
    EXPECT_EQ(Read().readWrite, 0);
    EXPECT_FALSE(Read().machine.IsNull());
}

TEST_F(PlanLocksTest, ANullCountIsRaisedToOneAndAPlanWithoutRowIsLeftAlone) {
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_ONLY = NULL");
    mod::LockPlan(kPlan, true, false);
    EXPECT_EQ(Read().openings, 1);
    // An update that meets no row answers false without reporting a failure, hence the empty log.
    EXPECT_FALSE(mod::LockPlan("Other.mpp", false, true));
    EXPECT_FALSE(mod::UnlockPlan("Other.mpp", false));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanLocksTest, TheMachineIdIsHostAndUserFromTheFirstUserVariableSet) {
    // The host is taken from the function's own answer, so the test runs on any machine.
    const std::string host = mod::MachineID().substr(0, mod::MachineID().find('\\'));
    orlan::testkit::ScopedEnvironment noUserName("USERNAME", std::nullopt);
    orlan::testkit::ScopedEnvironment user("USER", "ann");
    orlan::testkit::ScopedEnvironment logName("LOGNAME", "other");
    EXPECT_EQ(mod::MachineID(), host + "\\ann");
}

}  // namespace
}  // namespace ScheduleSync::testing
