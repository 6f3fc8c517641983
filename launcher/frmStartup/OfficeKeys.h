#pragma once

#include "Bootrunner/frmStartup.h"
#include "Bootrunner/messages.h"

// The registry keys of each host and spreadsheet version the launcher knows.
namespace Bootrunner::officekeys {

struct AccessVersion {
    bool OfficeVersionsFound::*found;
    const char* office;        // per-user settings, HKEY_CURRENT_USER
    const char* commandKey;    // the registered application's open command, HKEY_CLASSES_ROOT
    const char* runtimeKey;    // value "InstallPath", HKEY_LOCAL_MACHINE
    const char* profilesKey;   // HKEY_LOCAL_MACHINE
    const char* requiredLine;  // in the list of versions not found
};

inline constexpr AccessVersion kAccess2016{&OfficeVersionsFound::access2016, "Software\\Microsoft\\Office\\16.0",
                                           "Access.Application.16\\shell\\Open\\command",
                                           "SOFTWARE\\Microsoft\\Office\\16.0\\Access\\Runtime",
                                           "SOFTWARE\\Microsoft\\Office\\16.0\\Access\\Profiles",
                                           messages::kAccessRequired2016};
inline constexpr AccessVersion kAccess2013{&OfficeVersionsFound::access2013, "Software\\Microsoft\\Office\\15.0",
                                           "Access.Application.15\\shell\\Open\\command",
                                           "SOFTWARE\\Microsoft\\Office\\15.0\\Access\\Runtime",
                                           "SOFTWARE\\Microsoft\\Office\\15.0\\Access\\Profiles",
                                           messages::kAccessRequired2013};
inline constexpr AccessVersion kAccess2010{&OfficeVersionsFound::access2010, "Software\\Microsoft\\Office\\14.0",
                                           "Access.Application.14\\shell\\Open\\command",
                                           "SOFTWARE\\Microsoft\\Office\\14.0\\Access\\Runtime",
                                           "SOFTWARE\\Microsoft\\Office\\14.0\\Access\\Profiles",
                                           messages::kAccessRequired2010};

// Detection looks for the newest first; everything else goes oldest first.
inline constexpr const AccessVersion* kAccessNewestFirst[] = {&kAccess2016, &kAccess2013, &kAccess2010};
inline constexpr const AccessVersion* kAccessOldestFirst[] = {&kAccess2010, &kAccess2013, &kAccess2016};

struct ExcelVersion {
    bool OfficeVersionsFound::*found;
    const char* installRoot;  // value "Path", HKEY_LOCAL_MACHINE
    const char* securityKey;  // HKEY_CURRENT_USER
};

inline constexpr ExcelVersion kExcel2016{&OfficeVersionsFound::excel2016, "Software\\Microsoft\\Office\\16.0\\Excel\\InstallRoot",
                                         "Software\\Microsoft\\Office\\16.0\\Excel\\Security"};
inline constexpr ExcelVersion kExcel2013{&OfficeVersionsFound::excel2013, "Software\\Microsoft\\Office\\15.0\\Excel\\InstallRoot",
                                         "Software\\Microsoft\\Office\\15.0\\Excel\\Security"};
inline constexpr ExcelVersion kExcel2010{&OfficeVersionsFound::excel2010, "Software\\Microsoft\\Office\\14.0\\Excel\\InstallRoot",
                                         "Software\\Microsoft\\Office\\14.0\\Excel\\Security"};
inline constexpr ExcelVersion kExcel2007{&OfficeVersionsFound::excel2007, "Software\\Microsoft\\Office\\12.0\\Excel\\InstallRoot",
                                         "Software\\Microsoft\\Office\\12.0\\Excel\\Security"};

inline constexpr const ExcelVersion* kExcelNewestFirst[] = {&kExcel2016, &kExcel2013, &kExcel2010, &kExcel2007};
inline constexpr const ExcelVersion* kExcelOldestFirst[] = {&kExcel2007, &kExcel2010, &kExcel2013, &kExcel2016};

}  // namespace Bootrunner::officekeys
