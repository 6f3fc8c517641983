#pragma once

// A quote's rows of one of the ten value tables, as the actual
// time-and-materials reconciliation rewrites them: read once, their
// time-and-materials figures cleared and summed again in memory, and only
// what changed written back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace orlan::procedures::tmactual {

// A value table: its name, its column prefix and its key columns after the
// quote number, without the prefix.
struct ValueTable {
    const char* name;
    const char* prefix;
    std::vector<const char*> keyColumns;
};

struct Figures {
    double amountExTax = 0;
    double amountIncTax = 0;
    double hours = 0;
};

class QuoteValueRows {
public:
    // The read of the quote's rows of the table, for a caller that sends it
    // with others; then the rows as read, their figures counting as cleared.
    static data::Statement Read(const ValueTable& table, const std::string& quoteNumber);
    QuoteValueRows(const ValueTable& table, const std::string& quoteNumber, const data::QueryResult& stored);

    const ValueTable& Table() const { return table_; }

    // Adds the figures to every row the keys find as the database compares
    // them (texts without regard to case), as an update by those keys would;
    // keys that find none make a new row.
    void Add(const std::vector<Variant>& keys, const Figures& figures);

    // The writes of what changed: the new figures, the cleared ones, the rows
    // left without any figure deleted, the new rows added in the order first met.
    void Write(long companyID, std::vector<data::Statement>& writes) const;

private:
    struct ValueRow {
        std::vector<Variant> keys;
        bool stored = false;
        std::array<Variant, 3> storedFigures;  // as read
        bool othersEmpty = false;              // every column but the keys and the figures is Null
        std::optional<Figures> figures;        // none: cleared
    };

    std::vector<std::string> FigureColumns() const;
    std::string KeyCondition() const;
    std::vector<Variant> KeyValues(const ValueRow& row) const;
    bool FiguresChanged(const ValueRow& row) const;
    data::Statement Update(const ValueRow& row, const std::vector<Variant>& figures) const;
    data::Statement Delete(const ValueRow& row) const;
    data::Statement Insert(const ValueRow& row, long companyID) const;

    const ValueTable& table_;
    std::string quote_;
    std::vector<ValueRow> rows_;
};

}  // namespace orlan::procedures::tmactual
