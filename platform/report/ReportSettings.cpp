#include "orlan/report/ReportSettings.h"

#include "orlan/registry/ProductKey.h"
#include "orlan/registry/Registry.h"
#include "orlan/value/UserFolders.h"

namespace orlan::report {
namespace {

std::string Setting(const registry::Key& key, const char* name) {
    if (!key.IsOpen()) return {};
    return registry::ReadText(key, name).value_or("");
}

}  // namespace

std::filesystem::path UserDataFolder() { return XdgBaseFolder("XDG_DATA_HOME", ".local/share"); }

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
