#pragma once

// The walk's work-table lines, read a page at a time: the numbers of the
// lines in the walk's order are read whole, then the lines themselves a page
// of numbers at a time, each page in that same order. The walk then holds a
// page of lines, however many lines the run has; what it holds of the rest
// is their numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqlSorted.h"
#include "orlan/data/Statement.h"

namespace BillingEngine::proforma {

class LinePages {
public:
    static constexpr std::size_t kLinesAPage = 1000;

    // The lines of `table` that `where` picks, in the order of `keys`, which
    // end on the lines' number (`numberColumn`, unique): reads their numbers,
    // then opens the first page into `page` (for change, or read-only),
    // standing on its first line (at its end when there is none). `shown` is
    // given each statement, for a failure to name.
    void Open(OrlanShared::Component& component, const std::string& table, const std::string& numberColumn,
              const orlan::data::Statement& where, const std::vector<orlan::data::SqlSortKey>& keys, bool forChange,
              orlan::data::RecordsetPtr& page, orlan::data::Statement& shown);
    // The lines of every page.
    std::size_t Count() const { return numbers_.size(); }
    // The next line: the page's next, or the first of the next page after a
    // page's last; at the end of the last page after the last line.
    void MoveNext(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown);

private:
    void OpenPage(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown);

    OrlanShared::Component* component_ = nullptr;
    std::string table_, numberColumn_;
    std::vector<orlan::data::SqlSortKey> keys_;
    bool forChange_ = false;
    std::vector<std::int32_t> numbers_;
    std::size_t nextPage_ = 0;  // the first number of the next page
};

}  // namespace BillingEngine::proforma
