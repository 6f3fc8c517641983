#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "orlan/ui/StoryUserInterface.h"

namespace orlan::ui {
namespace {

struct StoryCase {
    const char* text;
    int style;
    const char* story;
};

TEST(StoryUserInterface, EachBoxIsToldWithItsSeverityAndTakesItsDefault) {
    const StoryCase cases[] = {
        {"No Timesheets assigned to plan run.\r\n\r\nPlease assign Timesheets to this plan run prior to updating.",
         vbOKOnly + vbCritical,
         "  error: No Timesheets assigned to plan run.\n"
         "         Please assign Timesheets to this plan run prior to updating.\n"},
        {"Close the period?", vbYesNo + vbQuestion + vbDefaultButton2,
         "  question: Close the period?\n            (Yes or No? No, the default)\n"},
        {"Rates are missing", vbOKOnly + vbExclamation, "  warning: Rates are missing\n"},
        {"Run complete.", vbOKOnly, "  message: Run complete.\n"},
        {"", vbInformation, "  information: (no text)\n"},
    };
    for (const StoryCase& c : cases) {
        std::ostringstream out;
        int erased = 0;
        StoryUserInterface story(out, [&] { ++erased; });
        EXPECT_EQ(story.ShowMessage(c.text, c.style, "Orlan"), MsgBoxDefaultAnswer(c.style)) << c.text;
        EXPECT_EQ(out.str(), c.story);
        EXPECT_EQ(erased, 1) << "the line is cleared before the box is told";
    }
}

TEST(StoryUserInterface, NothingIsReadAndEveryOtherDialogTakesItsDefaultInOneLine) {
    std::ostringstream out;
    StoryUserInterface story(out);
    EXPECT_EQ(story.PickFromList("Which printer?", {"Front", "Back"}, 1, "Print"), 1u);
    EXPECT_EQ(story.ChooseButton({"Save", {"Keep the layout?"}, {"Keep", "Discard"}, 0, 1}), 1);
    EXPECT_FALSE(story.OpenFiles({"Attach files", "", 0, true}).has_value());
    EXPECT_EQ(story.BrowseForFolder("Plan folder", "/tmp"), "");
    EXPECT_FALSE(story.PickSeveral("Address book", {"Pat"}).has_value());
    EXPECT_FALSE(story.PopUpList({{"Open"}}).has_value());
    EXPECT_EQ(out.str(),
              "  pick: Which printer? (Back kept)\n"
              "  choice: Save: Keep the layout? (Keep, the default)\n"
              "  open files: Attach files (cancelled)\n"
              "  folder: Plan folder (cancelled)\n"
              "  pick several: Address book (cancelled)\n"
              "  pop-up list (dismissed)\n");
}

}  // namespace
}  // namespace orlan::ui
