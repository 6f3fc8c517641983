#include "PrintLayouts/Layouts.h"

#include <map>
#include <mutex>

#include "PrintLayouts/GSTInvoice.h"
#include "PrintLayouts/QuoteLayouts.h"
#include "orlan/report/ActiveReport.h"

namespace PrintLayouts::Layouts {
namespace {

constexpr const char* kDocumentNames[] = {"rptPrintGSTInvoice", "rptPrintGSTInvoicePortrait",
                                          "rptQuotesEstimatesGSTAC", "rptQuotesEstimatesGSTTM"};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Factory> factories;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool IsSupportedName(const std::string& name) {
    for (const char* documentName : kDocumentNames)
        if (name == documentName) return true;
    return false;
}

bool Register(const std::string& name, Factory factory) {
    if (!IsSupportedName(name)) return false;
    std::lock_guard lock(TheRegistry().mutex);
    TheRegistry().factories[name] = std::move(factory);
    return true;
}

void Unregister(const std::string& name) {
    std::lock_guard lock(TheRegistry().mutex);
    TheRegistry().factories.erase(name);
}

std::unique_ptr<orlan::report::ActiveReport> Create(const std::string& name) {
    Factory factory;
    {
        std::lock_guard lock(TheRegistry().mutex);
        const auto found = TheRegistry().factories.find(name);
        if (found != TheRegistry().factories.end()) factory = found->second;
    }
    if (factory) return factory();
    // The layouts built in, for names no factory stands in for.
    if (name == "rptPrintGSTInvoice") return std::make_unique<rptPrintGSTInvoice>();
    if (name == "rptPrintGSTInvoicePortrait") return std::make_unique<rptPrintGSTInvoicePortrait>();
    if (name == "rptQuotesEstimatesGSTAC") return std::make_unique<rptQuotesEstimatesGSTAC>();
    if (name == "rptQuotesEstimatesGSTTM") return std::make_unique<rptQuotesEstimatesGSTTM>();
    return nullptr;
}

}  // namespace PrintLayouts::Layouts
