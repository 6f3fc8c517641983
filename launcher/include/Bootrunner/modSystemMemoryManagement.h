#pragma once

#include "Bootrunner/modregistryValuesSetup.h"

namespace Bootrunner::modSystemMemoryManagement {

// The memory load in percent and the free physical memory in MB, both 0
// first; a failure leaves them as they stand.
void GetMemoryLoad(const InstallationSettings& settings, long& rlngMemoryLoad, long& rlngFreeMB);

// Reads the system's memory status; with the installation's diagnostic box
// on, shows the figures first. Raises what reading the status raises.
void GetMemoryStatus(const InstallationSettings& settings, long& rlngMemoryLoad, long& rlngFreeMB);

}  // namespace Bootrunner::modSystemMemoryManagement
