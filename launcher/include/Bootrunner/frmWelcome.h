#pragma once

#include <string>

#include "Bootrunner/modregistryValuesSetup.h"

namespace Bootrunner {

// The welcome form of a new installation's first start: "Continue" goes on
// with the start, "Exit" (or closing the window) ends it; "Contact Us",
// "Sales" and "Support" open the maker's pages. On this platform it shows
// through the installed user interface as an OK (Continue) / Cancel (Exit) box.
class frmWelcome {
public:
    explicit frmWelcome(const InstallationSettings& settings) : settings_(settings) {}

    // Shows the form modally; True when the user chose Continue.
    bool ShowForm();

    void Form_Load();
    void cmdContinue_Click();
    void cmdExit_Click();
    void cmdContact_Click();
    void cmdSales_Click();
    void cmdSupport_Click();

    std::string Caption;
    std::string lblSystem;
    std::string lblWelcome;
    bool Visible = false;

private:
    const InstallationSettings& settings_;
    bool result_ = false;
};

}  // namespace Bootrunner
