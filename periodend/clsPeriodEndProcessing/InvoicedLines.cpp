#include "CycleCloser/InvoicedLines.h"

#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CycleCloser::periodend {

void InvoicedLines::Read(OrlanShared::Component& component, std::int32_t run, const orlan::data::Statement& selection) {
    Forget();
    // A recordset of its own: the posting's others are opened again in place.
    orlan::data::RecordsetPtr lines = std::make_shared<orlan::data::Recordset>();
    OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, selection.sql, selection.parameters,
                                                                   lines);
    long place = 0;
    for (; !lines->IsEOF(); lines->MoveNext(), ++place) {
        const orlan::Variant& item = (*lines)["InvoiceItemNumber"].Value();
        const orlan::Variant& invoice = (*lines)["InvoiceNumber"].Value();
        if (item.IsNull() || invoice.IsNull()) continue;
        items_[{orlan::FoldCase(orlan::CStr(invoice)), orlan::CLng(item)}].push_back(place);
    }
    lines_ = std::move(lines);
    run_ = run;
}

void InvoicedLines::Forget() {
    lines_.reset();
    items_.clear();
    run_ = 0;
}

const std::vector<long>& InvoicedLines::Of(const std::string& invoice, std::int32_t item) const {
    static const std::vector<long> kNone;
    const auto found = items_.find({orlan::FoldCase(invoice), item});
    return found == items_.end() ? kNone : found->second;
}

}  // namespace CycleCloser::periodend
