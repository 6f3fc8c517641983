#pragma once

#include <string>

#include "Bootrunner/Edition.h"

namespace Bootrunner {

// Install paths are native paths of this machine: the classic backslash
// is the slash here, and there is no drive.
inline constexpr const char* kPathSeparator = "/";

// The installation's settings, read once at start-up from the product key,
// and the values derived from them.
struct InstallationSettings {
    std::string productKey;   // under HKEY_LOCAL_MACHINE
    std::string displayName;  // used in the launcher's messages

    std::string InstallDirectory;  // the navigation front-end file
    std::string AppWorkgroupFile;
    std::string AppTitleBar;
    std::string AppVersionBuildNumber;
    std::string AppStartupOption;
    std::string AppStartupDisableReason;
    std::string AppHelpFile;
    std::string DBConnect;
    std::string DBStatus;
    // The demonstration database's administrator password the welcome form shows.
    std::string AppDemoAdministratorPassword;

    // Derived from InstallDirectory; each stays empty when its marker is missing.
    std::string installFolder;        // up to and including the separator before OrlanNavigation
    std::string navigationFileName;   // the rest: the front-end's file name
    std::string installDrive;         // up to and including the colon of ":/"
    std::string timeEntryFrontEnd;    // empty when the file is not there
    std::string databasesFolder;      // the navigation file name replaced by "Databases"

    long themeOverride = 0;
    std::string TerminalServerInstall = "No";
    std::string TerminalServerLoadBalancing = "No";
    bool memoryGovernor = false;
    int memoryLimit = 100;
    bool memoryDialogue = false;

    // The program's help file, as AppHelpFile sets it.
    std::string helpFile;
};

namespace modregistryValuesSetup {

// The parts of the product key and of the host profile's name.
inline constexpr const char* kProductName = "Orlansuite";
inline constexpr const char* kVersion = "V05";
inline constexpr const char* kRelease = "7";
inline constexpr const char* kSite = "Site01";

// Values under the product key.
inline constexpr const char* kDemoPasswordSetting = "AppDemoAdministratorPassword";

// Sets the product key of the edition and the display name.
void SetRegistryKeyPath(InstallationSettings& settings, const Edition& edition);

// Reads and checks every setting into the settings; the empty text when all
// are valid, otherwise the first that is not: the name of a blank required
// value, or "InstallDirectory = " / "AppWorkgroupFile = " and the value when
// that file does not exist.
std::string ReadRegistrySettings(InstallationSettings& settings, const Edition& edition);

}  // namespace modregistryValuesSetup
}  // namespace Bootrunner
