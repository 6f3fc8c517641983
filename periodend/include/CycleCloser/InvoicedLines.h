#pragma once

// Which invoiced timesheet lines a debtor posting reverses the accruals of,
// read a run at a time.
//
// No index holds a line's invoice number, so that generation's stamp of the
// numbers rewrites each line in place: an item's lines are found among its
// run's instead. The ids of a run's invoiced lines are read once, for every
// invoice of the run the posting reaches; each item's lines are then read
// by their ids as the item is reversed, so that what is reversed is the line
// as it stands then.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "orlan/data/Statement.h"

namespace OrlanShared {
class Component;
}

namespace CycleCloser::periodend {

class InvoicedLines {
public:
    // Whether the lines of this run (0: of the invoices of no run) have been read.
    bool Holds(std::int32_t run) const { return runs_.count(run) != 0; }
    // Reads a run's lines: the selection reads InvoiceNumber, InvoiceItemNumber
    // and TimesheetUniqueID, in the order each item's lines are to be walked.
    void Read(OrlanShared::Component& component, std::int32_t run, const orlan::data::Statement& selection);
    // Drops what was read: after an invoice rolled back, or once the posting is done.
    void Forget();
    // The ids of an invoice item's lines of the run, in the order read.
    const std::vector<long>& Of(std::int32_t run, const std::string& invoice, std::int32_t item) const;

private:
    std::set<std::int32_t> runs_;
    // By the run, the folded invoice number (the numbers compare without regard to case) and the item.
    std::map<std::tuple<std::int32_t, std::string, std::int32_t>, std::vector<long>> items_;
};

}  // namespace CycleCloser::periodend
