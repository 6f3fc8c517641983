#include <vector>

#include <gtest/gtest.h>

#include "orlan/ui/MsgBoxStyle.h"

namespace orlan::ui {
namespace {

TEST(MsgBoxStyle, ButtonSetsShowTheirButtonsInOrder) {
    EXPECT_EQ(MsgBoxButtons(vbOKOnly), (std::vector<MsgBoxResult>{vbOK}));
    EXPECT_EQ(MsgBoxButtons(vbOKCancel), (std::vector<MsgBoxResult>{vbOK, vbCancel}));
    EXPECT_EQ(MsgBoxButtons(vbAbortRetryIgnore), (std::vector<MsgBoxResult>{vbAbort, vbRetry, vbIgnore}));
    EXPECT_EQ(MsgBoxButtons(vbYesNoCancel), (std::vector<MsgBoxResult>{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(MsgBoxButtons(vbYesNo + vbQuestion + vbDefaultButton2), (std::vector<MsgBoxResult>{vbYes, vbNo}));
    EXPECT_EQ(MsgBoxButtons(vbRetryCancel | vbExclamation), (std::vector<MsgBoxResult>{vbRetry, vbCancel}));
    EXPECT_EQ(MsgBoxButtons(9), (std::vector<MsgBoxResult>{vbOK})) << "an unknown set shows OK alone";
}

struct DefaultCase {
    int style;
    MsgBoxResult expected;
};

TEST(MsgBoxStyle, DefaultButtonIsTheNthOfTheSetAndFallsBackToTheFirst) {
    const DefaultCase cases[] = {
        {vbOKOnly, vbOK},
        {vbOKOnly + vbDefaultButton2, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbOKCancel + vbDefaultButton3, vbOK},
        {vbAbortRetryIgnore, vbAbort},
        {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore},
        {vbAbortRetryIgnore + vbDefaultButton4, vbAbort},
        {vbYesNoCancel, vbYes},
        {vbYesNoCancel + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3 + vbCritical, vbCancel},
        {vbYesNo + vbQuestion, vbYes},
        {vbYesNo + vbQuestion + vbDefaultButton2, vbNo},
        {vbRetryCancel, vbRetry},
        {vbRetryCancel + vbDefaultButton2 + vbSystemModal, vbCancel},
    };
    for (const auto& c : cases) EXPECT_EQ(MsgBoxDefaultAnswer(c.style), c.expected) << "style " << c.style;
}

TEST(MsgBoxStyle, IconIsReadApartFromButtonsAndDefault) {
    EXPECT_EQ(MsgBoxIconOf(vbOKOnly), MsgBoxIcon::None);
    EXPECT_EQ(MsgBoxIconOf(vbCritical + vbYesNoCancel + vbDefaultButton3), MsgBoxIcon::Critical);
    EXPECT_EQ(MsgBoxIconOf(vbQuestion + vbYesNo), MsgBoxIcon::Question);
    EXPECT_EQ(MsgBoxIconOf(vbExclamation), MsgBoxIcon::Exclamation);
    EXPECT_EQ(MsgBoxIconOf(vbInformation + vbDefaultButton2), MsgBoxIcon::Information);
}

}  // namespace
}  // namespace orlan::ui
