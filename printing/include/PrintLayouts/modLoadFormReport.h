#pragma once

#include <string>

namespace orlan::report {
class ActiveReport;
}

// What every layout calls as its run starts: the viewer caption from the
// object's row and the user's field formats.
namespace PrintLayouts::modLoadFormReport {

void InvoiceReportLoad(const std::string& objectID, orlan::report::ActiveReport& layout);
void SubReportLoad(const std::string& name, orlan::report::ActiveReport& subReport);
void SetCaption(const std::string& text);
void SetupReportFieldProperties(orlan::report::ActiveReport& layout);
void OpenObjectControl(const std::string& objectID);
void CloseObjectControl();

}  // namespace PrintLayouts::modLoadFormReport
