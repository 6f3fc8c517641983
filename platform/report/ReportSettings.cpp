#include "orlan/report/ReportSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "orlan/registry/ProductKey.h"
#include "orlan/registry/Registry.h"

namespace orlan::report {
namespace {

std::string Setting(const registry::Key& key, const char* name) {
    if (!key.IsOpen()) return {};
    return registry::ReadText(key, name).value_or("");
}

}  // namespace

std::filesystem::path UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && std::filesystem::path(data).is_absolute()) return data;
    std::filesystem::path home;
    if (const char* value = std::getenv("HOME"); value && *value) home = value;
    else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    else home = "/";
    return home / ".local" / "share";
}

ReportSettings ReadReportSettings() {
    registry::Key key;
    registry::RegOpenKeyEx(registry::HKEY_LOCAL_MACHINE, registry::kProductKey, registry::KEY_READ, key);
    ReportSettings settings;
    settings.paper = Setting(key, "ReportPaper");
    if (settings.paper.empty()) settings.paper = "A4";
    settings.printer = Setting(key, "ReportPrinter");
    const std::string spool = Setting(key, "ReportSpoolFolder");
    settings.spoolFolder = spool.empty() ? UserDataFolder() / "orlansuite" / "spool" : std::filesystem::path(spool);
    const std::string preview = Setting(key, "ReportPreviewFolder");
    settings.previewFolder = preview.empty() ? UserDataFolder() / "orlansuite" / "preview" : std::filesystem::path(preview);
    return settings;
}

}  // namespace orlan::report
