#pragma once

#include <string>

namespace Bootrunner {

// The form that explains that the desktop database host is missing. Its
// picture says so and names the runtimes to install; link labels on it open
// the download pages and a mail to support. On this platform it shows
// through the installed user interface, the picture's words with the addresses.
class frmMSAccessRequired {
public:
    // Shows the form modally with the title as its caption; the heading and
    // the list of missing versions are taken and not shown. Always False.
    bool ShowForm(const std::string& strAccessVersionsTitle, const std::string& strAccessVersionsCaption,
                  const std::string& strAccessVersions);

    void lbl2010Base_Click();
    void lbl2010SP2_Click();
    void lbl2013_Click();
    void lbl2016_Click();
    void lblSupport_Click();
    void cmdContinue_Click();
    // Opens the maker's support page; no control calls it.
    void OpenSupportPage();

    std::string Caption;
    // The words of the picture, as the user interface shows them.
    std::string Picture1;
    bool Visible = false;
};

}  // namespace Bootrunner
