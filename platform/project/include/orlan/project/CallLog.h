#pragma once

#include <string>

namespace orlan::project {

// One call into the planning application as the call log keeps it: the
// operation, its dispatch number where the automation interface has one
// (0 otherwise), its arguments, the plan active after it, and how it ended
// ("ok", "rejected: the application is busy", or "error N: description").
struct CallRecord {
    std::string operation;
    long dispatchID = 0;
    std::string arguments;
    std::string activePlan;
    std::string outcome;
};

}  // namespace orlan::project
