#pragma once

#include <string>

namespace Bootrunner {

// The launcher's message form: a heading and a message, "Okay" to close and
// "Support" to open the support web page. On this platform it shows through
// the installed user interface as a box with the heading above the message.
class frmMsgBox {
public:
    // Shows the form modally; always False (the form offers no choice).
    bool ShowForm(const std::string& strMsgBoxTitle, const std::string& strMsgBoxCaption, const std::string& strMsgbox);

    void Form_Load();
    void cmdSupport_Click();
    void cmdContinue_Click();

    // The form's caption and controls.
    std::string Caption;
    std::string lblHeading;
    std::string lblMessage;
    bool Visible = false;

private:
    std::string title_;
    std::string heading_;
    std::string message_;
};

}  // namespace Bootrunner
