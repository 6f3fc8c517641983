#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orlan::report {
class ActiveReport;
}

// The layouts pOutputReport makes by name. Only the four document names
// can be registered; the names are compared exactly.
namespace PrintLayouts::Layouts {

using Factory = std::function<std::unique_ptr<orlan::report::ActiveReport>()>;

bool IsSupportedName(const std::string& name);
// Registers the factory under a document name; false for any other name.
bool Register(const std::string& name, Factory factory);
void Unregister(const std::string& name);
// The new layout: the registered factory's, else the built-in one (the two
// tax invoices and the two quotes); none for an unsupported name or one with neither.
std::unique_ptr<orlan::report::ActiveReport> Create(const std::string& name);

}  // namespace PrintLayouts::Layouts
