#pragma once

// A work table's rows read a page at a time: the numbers of the rows, in
// the order they are to be taken, are read whole, then the rows themselves a
// page of numbers at a time, each page in that same order. A pass over them
// then holds a page of rows, however many the table holds for it; what it
// holds of the rest is their numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/SqlSorted.h"
#include "orlan/data/Statement.h"

namespace OrlanShared::support {

class LinePages {
public:
    static constexpr std::size_t kLinesAPage = 1000;

    // What a pass reads: the rows of `table` that `where` picks, in the order
    // of `keys`, which end on the rows' number (`numberColumn`, never Null
    // and unique among the rows picked); of each row the columns listed
    // (every column when none) and, for a pass that changes them, the key
    // behind the scenes.
    struct Pass {
        std::string table;
        std::string numberColumn;
        orlan::data::Statement where;
        std::vector<orlan::data::SqlSortKey> keys;
        std::string columns;
        orlan::data::LockTypeEnum lockType = orlan::data::adLockReadOnly;
    };

    // Reads the rows' numbers, then opens the first page into `page`,
    // standing on its first row (at its end when there is none). `shown` is
    // given each statement, for a failure to name.
    void Open(Component& component, Pass pass, orlan::data::RecordsetPtr& page, orlan::data::Statement& shown);
    // The rows of every page.
    std::size_t Count() const { return numbers_.size(); }
    // At the end of a page, the next page opened into `page` (what the
    // recordset kept for UpdateBatch goes with the page it closes); nothing
    // after the last.
    void NextPage(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown);
    // The next row: the page's next, or the first of the next page after a
    // page's last; at the end of the last page after the last row.
    void MoveNext(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown);

private:
    void OpenPage(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown);

    Component* component_ = nullptr;
    Pass pass_;
    std::vector<std::int32_t> numbers_;
    std::size_t nextPage_ = 0;  // the first number of the next page
};

}  // namespace OrlanShared::support
