#pragma once

#include <memory>
#include <string>

namespace orlan::project {
class AddIn;
}

namespace ScheduleSync {

// Who the planning application runs for, as the host's macro hands it on.
struct HostCallerContext {
    std::string systemUserID;
    long pid = 0;
    std::string dateEntryFormat;
};

// The macro inside the planning application: a save handler for every plan
// opened or created, initialised with the caller context and no connection,
// told of the plan's saves and released when the plan closes.
std::shared_ptr<orlan::project::AddIn> MakePlanSaveAddIn(const HostCallerContext& context);

}  // namespace ScheduleSync
