#pragma once

// A quote's rows of the ten value tables, added up in memory while the
// rebuild walks its items and written once each when it is complete: the
// first item of a table and key creates the row (with its keys and the
// caller's company), every later one adds to it, exactly as the rules'
// find-then-add-or-update walk leaves the rows in the database.

#include <string>
#include <vector>

#include "Support.h"
#include "orlan/data/Connection.h"

namespace SalesDesk::reconcile {

class ValueRows {
public:
    // Adds the figures to the row of the table and keys, or creates it; a
    // column no item touched stays empty. A sum that is no longer a finite
    // number raises an overflow and leaves the row as it was.
    void Add(const char* table, const std::vector<ValueKey>& keys, const std::vector<ValueColumn>& figures,
             long companyID);
    void Clear() { rows_.clear(); }
    std::size_t Count() const { return rows_.size(); }

    // Inserts each table's rows by one statement, in the order they were
    // created, once the quote's earlier rows are gone; `sending` holds each
    // statement as it goes, so that a failure is told with its own. Raises
    // what the database raises, perhaps only by a later call when the
    // transaction is to be undone whole.
    void Write(orlan::data::Connection& connection, orlan::data::Statement& sending) const;

private:
    struct Row {
        const char* table;
        std::vector<ValueKey> keys;
        long companyID;
        std::vector<ValueColumn> figures;
    };
    Row* Find(const char* table, const std::vector<ValueKey>& keys);

    std::vector<Row> rows_;
};

}  // namespace SalesDesk::reconcile
