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

// The user's settings of the grid.
inline constexpr const char* kErrorSavingUserOverrides = ":- Error Saving User Overrides.";

}  // namespace TableBinder::messages
