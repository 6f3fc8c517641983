#pragma once

#include <string>
#include <string_view>

namespace orlan::registry {

// Per-user application settings, kept in the user hive under
// kAppSettingsKey\application\section, one text value per key. Programs that
// share an application and section name share its settings.
inline constexpr const char* kAppSettingsKey = "Software\\VB and VBA Program Settings";

// Stores the text, creating the keys as needed; raises a RuntimeError
// (invalid procedure call) naming the registry's code when the hive cannot
// be written or a name is empty.
void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view setting);
// The stored text, or the default when there is none; raises like SaveSetting
// when the hive cannot be read.
std::string GetSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view defaultSetting = {});

}  // namespace orlan::registry
