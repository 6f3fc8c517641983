/*
 * Exercises message boxes while no user interface is installed: they are written to the event log
 * and answered with their default button. The fixture captures the log, each box test calls
 * MsgBox, and the answers and captured entries are then compared. Installing a scripted interface
 * diverts the boxes until null is installed again.
 */
#include <memory>

#include <gtest/gtest.h>

#include "orlan/ui/CapturingEventLog.h"
#include "orlan/ui/EventLogUserInterface.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/ui/ScriptedUserInterface.h"

namespace orlan::ui {
namespace {

// Nothing installed: the process runs with the default user interface.
class DefaultUserInterfaceTest : public ::testing::Test {
protected:
    std::shared_ptr<CapturingEventLog> log_ = std::make_shared<CapturingEventLog>();
    // Must stay below log_: members are initialised in declaration order, and this one takes the
    // log as its argument.
    ScopedEventLog capture_{log_};
};

TEST_F(DefaultUserInterfaceTest, IsTheEventLogInterface) {
    EXPECT_NE(std::dynamic_pointer_cast<EventLogUserInterface>(CurrentUserInterface()), nullptr);
}

TEST_F(DefaultUserInterfaceTest, CriticalBoxIsLoggedAsAnErrorAndTakesTheDefaultButton) {
    // The second button of OK and Cancel is Cancel, so that is the expected answer.
    EXPECT_EQ(MsgBox("Error # 11", vbCritical + vbOKCancel + vbDefaultButton2, "Orlan"), vbCancel);
    EXPECT_EQ(log_->Entries(), (std::vector<EventEntry>{{EventType::Error, "Orlan: Error # 11"}}));
}

TEST_F(DefaultUserInterfaceTest, OtherBoxesAreLoggedAsInformation) {
    EXPECT_EQ(MsgBox("Accept all invoices?", vbYesNo + vbQuestion, "Orlan"), vbYes);
    // Without a title the entry is the bare prompt.
    EXPECT_EQ(MsgBox("Nothing to invoice.", vbExclamation), vbOK);
    EXPECT_EQ(log_->Entries(), (std::vector<EventEntry>{{EventType::Information, "Orlan: Accept all invoices?"},
                                                        {EventType::Information, "Nothing to invoice."}}));
}

TEST_F(DefaultUserInterfaceTest, InstallingNothingPutsTheDefaultBack) {
    auto scripted = std::make_shared<ScriptedUserInterface>();
    SetUserInterface(scripted);
    MsgBox("to the script");
    SetUserInterface(nullptr);
    MsgBox("to the log");

    EXPECT_EQ(scripted->Messages().size(), 1u);
    EXPECT_EQ(log_->Entries(), (std::vector<EventEntry>{{EventType::Information, "to the log"}}));
}

}  // namespace
}  // namespace orlan::ui
