#include <map>
#include <mutex>
#include <string>

#include "orlan/report/LayoutFile.h"
#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> texts;  // by layout name
    std::map<std::string, std::shared_ptr<const LayoutDefinition>, std::less<>> parsed;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string LayoutName(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    if (fileName.ends_with(".xml")) fileName.remove_suffix(4);
    return std::string(fileName);
}

}  // namespace

void RegisterEmbeddedLayout(std::string_view fileName, std::string_view text) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.texts.emplace(LayoutName(fileName), std::string(text));
}

bool HasEmbeddedLayout(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.texts.contains(name);
}

std::shared_ptr<const LayoutDefinition> LoadEmbeddedLayout(std::string_view name) {
    Registry& registry = TheRegistry();
    std::string text;
    {
        std::lock_guard lock(registry.mutex);
        if (auto found = registry.parsed.find(name); found != registry.parsed.end()) return found->second;
        auto found = registry.texts.find(name);
        if (found == registry.texts.end()) RaiseReportError(err::FileNotFound, "No layout file " + std::string(name) + ".xml");
        text = found->second;
    }
    // Parsed outside the lock: a second thread may parse the same file, and
    // the first definition stored is the one every caller shares.
    auto layout = std::make_shared<const LayoutDefinition>(ParseLayout(text, std::string(name) + ".xml"));
    std::lock_guard lock(registry.mutex);
    return registry.parsed.emplace(std::string(name), std::move(layout)).first->second;
}

}  // namespace orlan::report
