#include "CycleCloser/InvoicedLines.h"

#include "OrlanShared/ModuleSupport.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CycleCloser::periodend {

void InvoicedLines::Read(OrlanShared::Component& component, std::int32_t run, const orlan::data::Statement& selection) {
    OrlanShared::support::ScopedRecordset lines(component);
    lines.OpenReadOnly(selection);
    for (orlan::data::Recordset& line = *lines; !line.IsEOF(); line.MoveNext()) {
        const orlan::Variant& item = line["InvoiceItemNumber"].Value();
        const orlan::Variant& invoice = line["InvoiceNumber"].Value();
        if (item.IsNull() || invoice.IsNull()) continue;
        items_[{run, orlan::FoldCase(orlan::CStr(invoice)), orlan::CLng(item)}].push_back(
            orlan::CLng(line["TimesheetUniqueID"].Value()));
    }
    runs_.insert(run);
}

void InvoicedLines::Forget() {
    runs_.clear();
    items_.clear();
}

const std::vector<long>& InvoicedLines::Of(std::int32_t run, const std::string& invoice, std::int32_t item) const {
    static const std::vector<long> kNone;
    const auto found = items_.find({run, orlan::FoldCase(invoice), item});
    return found == items_.end() ? kNone : found->second;
}

}  // namespace CycleCloser::periodend
