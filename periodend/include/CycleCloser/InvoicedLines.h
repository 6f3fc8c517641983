#pragma once

// The invoiced timesheet lines a debtor posting reverses the accruals of,
// read a run at a time.
//
// No index holds a line's invoice number, so that generation's stamp of the
// numbers rewrites each line in place: an item's lines are found among its
// run's instead. A run's invoiced lines are read once, for every invoice of
// the run the posting reaches, and each item's are walked from them in the
// order they were read.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace OrlanShared {
class Component;
}

namespace CycleCloser::periodend {

class InvoicedLines {
public:
    // Whether the lines of this run (0: of the invoices of no run) are the ones held.
    bool Holds(std::int32_t run) const { return lines_ != nullptr && run_ == run; }
    // Reads a run's lines, ordered by invoice number, item and then as each
    // item's lines are to be walked; the selection reads InvoiceNumber and
    // InvoiceItemNumber.
    void Read(OrlanShared::Component& component, std::int32_t run, const orlan::data::Statement& selection);
    // Drops what was read: after an invoice rolled back, or once the posting is done.
    void Forget();
    // The places in Lines() of an invoice item's lines (0 the first), in the order read.
    const std::vector<long>& Of(const std::string& invoice, std::int32_t item) const;
    const orlan::data::RecordsetPtr& Lines() const { return lines_; }

private:
    std::int32_t run_ = 0;
    orlan::data::RecordsetPtr lines_;
    // By the folded invoice number and the item: the numbers compare without regard to case.
    std::map<std::pair<std::string, std::int32_t>, std::vector<long>> items_;
};

}  // namespace CycleCloser::periodend
