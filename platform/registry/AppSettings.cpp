#include "orlan/registry/AppSettings.h"

#include "orlan/registry/Registry.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::registry {
namespace {

std::string SectionPath(std::string_view application, std::string_view section) {
    if (application.empty() || section.empty())
        Raise(err::InvalidProcedureCall, "An application setting needs an application and a section name.");
    return std::string(kAppSettingsKey) + "\\" + std::string(application) + "\\" + std::string(section);
}

[[noreturn]] void RaiseRegistryFailure(const char* what, long code) {
    Raise(err::InvalidProcedureCall,
          std::string(what) + " the application setting failed (registry error " + std::to_string(code) + ").");
}

}  // namespace

void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view setting) {
    const std::string path = SectionPath(application, section);
    if (key.empty()) Raise(err::InvalidProcedureCall, "An application setting needs a key name.");
    Key sectionKey;
    long code = RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_WRITE, sectionKey);
    if (code == ERROR_SUCCESS) code = WriteText(sectionKey, key, setting);
    if (code != ERROR_SUCCESS) RaiseRegistryFailure("Saving", code);
}

std::string GetSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view defaultSetting) {
    const std::string path = SectionPath(application, section);
    Key sectionKey;
    const long code = RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_READ, sectionKey);
    if (code == ERROR_FILE_NOT_FOUND) return std::string(defaultSetting);
    if (code != ERROR_SUCCESS) RaiseRegistryFailure("Reading", code);
    if (auto text = ReadText(sectionKey, key)) return *text;
    return std::string(defaultSetting);
}

}  // namespace orlan::registry
