#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Bootrunner/Edition.h"
#include "Bootrunner/modregistryValuesSetup.h"

namespace Bootrunner {

// The versions of the desktop database host and of the spreadsheet found
// on this machine. Host detection stops at the first version found.
struct OfficeVersionsFound {
    bool access2010 = false;
    bool access2013 = false;
    bool access2016 = false;
    bool excel2007 = false;
    bool excel2010 = false;
    bool excel2013 = false;
    bool excel2016 = false;
};

// The start-up form. Its load event runs the whole start-up sequence:
// check the installation, find and prepare the host, guard memory, choose
// the front-end, read the user's options and start the host on the
// front-end. A step that stops the run tells the user why.
class frmStartup {
public:
    explicit frmStartup(std::string commandLine, const Edition& edition = BuildEdition());

    // The sequence (start-up sequence).
    void Form_Load();
    // The program's exit code after the run: 0 when the front-end answered
    // or the user chose to leave at the welcome form, 1 for every stop.
    int ExitCode() const;
    void ParseCommandLine();
    std::string GetEditionName() const;
    std::string GetRegistryKeyDisplay() const;
    bool ShowStartupForm();
    bool CheckStartupOption();

    // Host detection, profile and per-user settings.
    bool DetectAccessRuntime();
    void ShowAccessRequired();
    std::string GetProfileName() const;
    bool CheckAccessProfile();
    void CreateAccessProfile(const std::string& strProfilesKey, const std::string& strProfileName);
    bool ConfigureOfficeSettings();
    // The installation's Office theme and, once the user's options are read,
    // the user's own: part of the Office settings, and again after the
    // options are loaded.
    void ConfigureOfficeTheme();
    void DetectExcelVersions();
    bool ConfigureExcelSecurity();

    // Front-end and instance choice, the user's options.
    bool ConnectDatabase();
    bool IsLoadBalancingEnabled() const;
    bool CountActiveInstances();
    bool InstanceFrontEndExists(const std::string& strInstanceFolder) const;
    void LoadUserOptions();
    bool ReadSystemUserOptions(std::string& rstrSystemUserID, bool& rbooUseOperatingSystemUserName,
                               bool& rbooPasswordRequired, std::int16_t& rintAccessOption,
                               bool& rbooOverrideOfficeTheme, std::int16_t& rintOfficeTheme);
    void SelectFrontEnd();
    void SelectLeastLoadedInstance();

    // The host's command line.
    void SetStartupMacroName();
    void SetProfileName();
    void BuildAccessCommandLine();

    // The installation checks.
    std::string CheckOrlanInstallationFiles();
    bool CheckInstallDirectoryPermission();

    // The form.
    std::string Caption;
    bool Visible = false;
    bool Unloaded = false;

    // The state of the run.
    std::string commandLine;
    const Edition& edition;
    std::string editionWord;
    std::string messageTitle;
    std::string instanceId;
    bool bypass = false;
    std::string accessPath;
    std::string frontEndPath;
    std::string workgroupPath;
    std::string profileName;
    std::string startupMacro;
    std::string accessCommandLine;
    std::int16_t activeInstanceCount = 0;
    bool connected = false;
    bool frontEndReached = false;
    bool userLeftAtWelcome = false;
    std::int16_t accessOption = 1;
    bool overrideOfficeTheme = false;
    std::int16_t officeTheme = 1;

    // The program-wide values: the installation's settings, the versions
    // found and the active flags of the instances "00" to "10".
    InstallationSettings settings;
    OfficeVersionsFound office;
    std::array<bool, 11> instanceActive{};

private:
    // Steps 1 to 22 of the sequence; returns where the run stops.
    void RunSequence();
    // Shows the message form with the run's title and goes to the end step.
    void Stop(const std::string& heading, const std::string& message);
    void EndRun();
    void StoreInstanceFiles(int instance);
};

}  // namespace Bootrunner
