#pragma once

#include <memory>
#include <string>

#include "Bootrunner/system/AccessAutomation.h"

namespace Bootrunner {

// The progress form of the launch: its activation starts the host on the
// front-end and waits until the front-end can be reached.
class frmInProgress {
public:
    frmInProgress();
    ~frmInProgress();

    // Keeps both texts, shows the form (its activation does the work) and
    // answers whether the front-end answered.
    bool ShowForm(const std::string& strStartupCommand, const std::string& strDatabase);
    void Form_Activate();

    // Starts the host and binds to the front-end: at most 31 attempts with
    // 30 pauses of 500 ms. When it never answers, tells the user, asks the
    // host it started to quit and answers False.
    bool StartAccessAndWait(const std::string& strStartupCommand, const std::string& strDatabase);

    std::string Caption;
    std::string lblConnect;
    bool Visible = false;

    inline static constexpr int kMostPauses = 30;
    inline static constexpr long kPauseMilliseconds = 500;

private:
    std::string command_;
    std::string database_;
    bool success_ = false;
    std::unique_ptr<AccessAutomation> access_;
};

}  // namespace Bootrunner
