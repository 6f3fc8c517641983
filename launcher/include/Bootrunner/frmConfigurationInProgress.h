#pragma once

#include <cstdint>
#include <string>

namespace Bootrunner {

// The notice of a first-time (mode 1) or re-configuration (mode 2): it
// waits five seconds, then tells the user that the start-up ends and asks
// for a restart. No step of the start-up sequence shows it.
class frmConfigurationInProgress {
public:
    // Shows the form modally; always 0.
    std::int16_t ShowForm(std::int16_t vintConfigurationScreenRequired);

    void Form_Load();
    void Form_Activate();

    std::string Caption;
    std::string lblConnect;
    bool Visible = false;

private:
    std::int16_t mode_ = 0;
};

}  // namespace Bootrunner
