#pragma once

#include <string>

#include "Bootrunner/frmStartup.h"

// The messages with which the start-up sequence stops.
namespace Bootrunner::stopmessages {

std::string RegistrySettings(const frmStartup& form, const std::string& failingValue);
// A hive file that cannot be read: the file, then what is wrong (for a file
// that does not parse, the line and the fault).
std::string RegistryFile(const frmStartup& form, const std::string& file, const std::string& problem);
std::string RegistryPermissions(const frmStartup& form);
std::string FilesMissing(const frmStartup& form, const std::string& missingFile);
std::string ResourcesExhausted(const frmStartup& form, long freeMB);
std::string TerminalServices(const frmStartup& form);
std::string NotAvailable(const frmStartup& form);
std::string StartupOptionUnknown(const frmStartup& form);

// The database setting as a message shows it: any password in it masked.
std::string DatabaseShown(const frmStartup& form);

// A machine key as a message names it, followed by the hive file that keeps it.
std::string MachineKeyInFile(const std::string& keyShown);

}  // namespace Bootrunner::stopmessages
