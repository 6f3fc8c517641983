#pragma once

// The texts and codes clsFormGrid logs.
namespace TableBinder::messages {

inline constexpr const char* kFormGridCode = "COMCL062";

// Set-up and data loading.
inline constexpr const char* kSetupFormGridProps = ":- Setup Form Grid Props.";
inline constexpr const char* kErrorLoadingFormGrid = ":- Error Loading Form Grid.";
inline constexpr const char* kErrorLoadingFormGridAdo = ":- Error Loading Form Grid ADO.";

// The style of each kind of grid (two blanks after ":-", as the log has always had them).
inline constexpr const char* kErrorApplyingSystemPreferences = ":- Error Applying System Preferences.";
inline constexpr const char* kErrorSettingGridAttributes = ":-  Error Setting Grid Attributes.";
inline constexpr const char* kErrorSettingGridColumnFormat = ":-  Error Setting Grid column format.";
inline constexpr const char* kErrorSettingGridRowFormat = ":-  Error Setting Grid Row Format.";

// The dropdown grids and the row sources of their lists.
inline constexpr const char* kErrorBuildingDropdown = ":- Error building Form Grid dropdown.";
inline constexpr const char* kRowsourceModuleCode = "COMMD021";
inline constexpr const char* kErrorBuildingSql = ":- Error Building SQL.";
inline constexpr const char* kErrorBuildingSqlItem = ":- Error Building SQL Item.";

// The clipboard's failing steps, by number.
inline constexpr const char* kClipboardFormatNotAvailable = "Clipboard format not available";
inline constexpr const char* kCannotOpenClipboard = "Cannot open clipboard";
inline constexpr const char* kCannotGetClipboardData = "Cannot get clipboard data";
inline constexpr const char* kCannotGlobalLock = "Cannot global lock data";
inline constexpr const char* kCannotCloseClipboard = "Cannot close clipboard";
inline constexpr const char* kCannotGlobalAlloc = "Cannot global alloc";
inline constexpr const char* kCannotEmptyClipboard = "Cannot empty clipboard";
inline constexpr const char* kCannotSetClipboardData = "Cannot set clipboard data";
inline constexpr const char* kCannotGlobalFree = "Cannot global free";
inline constexpr const char* kUnknownClipboardError = "Unknown error";

// The user's settings of the grid.
inline constexpr const char* kErrorSettingUserGridAttributes = ":- Error Setting Grid Attributes.";
inline constexpr const char* kErrorSettingGridRowAttributes = ":- Error Setting Grid Row Attributes.";
inline constexpr const char* kErrorCheckingColumns = ":- Error checking columns.";
inline constexpr const char* kErrorGettingMultiCompany = ":- Error Getting Object Control Multi Company.";
inline constexpr const char* kErrorSavingUserOverrides = ":- Error Saving User Overrides.";

}  // namespace TableBinder::messages
