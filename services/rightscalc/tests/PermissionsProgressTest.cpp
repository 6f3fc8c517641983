/*
 * Checks how the permissions object sizes and advances a progress bar, and what reaches the error
 * log when a step fails. A bar's events land as text lines in a recorder, which the tests read
 * back. Sizing and walking are separate calls: the first records a key line and a width line, the
 * second one update line per object whose check succeeded.
 */
#include <limits>

#include "PermissionsFixture.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace RightsCalc::testing {
namespace {

using Lines = std::vector<std::string>;

class PermissionsProgressTest : public PermissionsTest {
protected:
    std::shared_ptr<CommonKit::clsProgressBar> NewBar(const std::shared_ptr<RecordedProgress>& events) {
        auto bar = std::make_shared<CommonKit::clsProgressBar>();
        bar->SetEvents(events);
        return bar;
    }

    // GoogleTest builds a new fixture object for each test, so this list starts empty every time.
    std::shared_ptr<RecordedProgress> progress = std::make_shared<RecordedProgress>();
};

TEST_F(PermissionsProgressTest, TheBarIsSizedForOneMoreUserThanAsked) {
    AddMenuObjects(40, 7);
    permissions.pSetProgressBar(NewBar(progress));
    // The width is (3 + 1) users * 40 objects = 160; the 7 passed as the second count adds
    // nothing.
    permissions.pInitialisePermissionsProgressBar(3);
    const std::string message = "Processing User Permissions...please wait.";
    EXPECT_EQ(progress->lines, (Lines{"key [" + message + "] [" + message + "]", "width 160"}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PermissionsProgressTest, WithoutABarTheObjectsAreOnlyCounted) {
    AddMenuObjects(0, 3);
    // No bar is attached yet, so this call records nothing; it must simply pass without an error.
    permissions.pInitialisePermissionsProgressBar(3);
    permissions.pSetProgressBar(NewBar(progress));
    permissions.pInitialisePermissionsProgressBar(3);  // no menu objects: a bar of 0
    EXPECT_EQ(progress->lines.back(), "width 0");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PermissionsProgressTest, ATotalBeyondALongIsAnOverflowAndTheBarIsLeftAlone) {
    AddMenuObjects(40, 0);
    permissions.pSetProgressBar(NewBar(progress));
    // 2147483647 / 20 is 107374182; one more user times 40 objects gives 4294967320, beyond the
    // 32-bit limit.
    permissions.pInitialisePermissionsProgressBar(std::numeric_limits<std::int32_t>::max() / 20);
    EXPECT_TRUE(progress->lines.empty());
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL023-006");
    EXPECT_EQ(ErrorLog()[0].description, "COMCL023-006:- Error Retrieving Number of Objects.\r\nOverflow");
}

TEST_F(PermissionsProgressTest, TheFirstBarHandedInIsKept) {
    auto other = std::make_shared<RecordedProgress>();
    permissions.pSetProgressBar(NewBar(progress));
    permissions.pSetProgressBar(NewBar(other));
    permissions.pInitialisePermissionsProgressBar(1);
    EXPECT_EQ(progress->lines.back(), "width 0");
    EXPECT_TRUE(other->lines.empty());
}

TEST_F(PermissionsProgressTest, EachObjectExaminedAdvancesTheBarAndYieldsToTheHost) {
    for (const char* object : {"A1", "A2", "A3"}) AddObject("gus", "AAA", "FORM", object);
    AddObject("gus", "BBB", "REPORT", "B1");
    int yields = 0;
    // The hook refers to yields, which is declared first and therefore outlives it.
    orlan::ui::ScopedProgressHook hook([&] { ++yields; });
    permissions.pUpdateComponentCompositePermissions("gus");
    EXPECT_EQ(yields, 4);  // once per object, with no bar as well

    permissions.pSetProgressBar(NewBar(progress));
    permissions.pInitialisePermissionsProgressBar(1);
    permissions.pUpdateComponentCompositePermissions("gus");
    // The count starts at 1 although four objects were already walked without a bar. A width of 0
    // does not stop the updates, since these objects are not menu objects.
    EXPECT_EQ(progress->lines, (Lines{"key [Processing User Permissions...please wait.] "
                                      "[Processing User Permissions...please wait.]",
                                      "width 0", "update 1", "update 2", "update 3", "update 4"}));
}

TEST_F(PermissionsProgressTest, AnObjectWhoseCheckFailedDoesNotAdvanceTheBar) {
    AddObject("hal", "AAA", "FORM", "A1");
    AddObject("hal", "AAA", "FORM", "A2");
    // The Null grant makes the check of A1 fail; the walk goes on, so A2 gives the single update.
    Grant("hal", "A1", orlan::Variant::Null());
    permissions.pSetProgressBar(NewBar(progress));
    permissions.pUpdateComponentCompositePermissions("hal");
    EXPECT_EQ(progress->lines, (Lines{"update 1"}));
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL023-004"}));
}

}  // namespace
}  // namespace RightsCalc::testing
