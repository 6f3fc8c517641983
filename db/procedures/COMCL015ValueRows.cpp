/*
 * Holds one quote's rows of one value table in memory and turns the difference between what was
 * read and what was summed into SQL statements. The result of Read goes to the constructor, which
 * finds columns by name and starts each stored row without new figures. Add then sums figures by
 * key, and Write compares both states and appends statements to the caller's list, executing
 * nothing itself. Every Add must come before Write, since a stored row that no Add has reached
 * counts as cleared.
 */
#include "COMCL015ValueRows.h"

#include "BoundQuery.h"
#include "orlan/value/Value.h"

namespace orlan::procedures::tmactual {
namespace {

// AsValues and storedFigures keep this same order; a change in one place alone would put hours
// into an amount column.
constexpr const char* kFigureStems[] = {"TMServiceAmountExTax", "TMServiceAmountIncTax", "TMServiceHours"};

// Whether a stored key equals a key in hand as the database compares them:
// dates as instants, texts without regard to case, Null never.
bool KeyEquals(const Variant& stored, const Variant& key) {
    // Only the stored side is tested, so a stored Null key is never found and Add makes a new row
    // instead.
    if (stored.IsNull() || stored.IsEmpty()) return false;
    // The type of the key in hand picks the comparison, and the stored value is converted to suit
    // it.
    if (key.IsDate()) return CDate(stored) == CDate(key);
    return EqualsNoCase(CStr(stored), CStr(key));
}

bool KeysEqual(const std::vector<Variant>& stored, const std::vector<Variant>& keys) {
    // Keys are matched by position, in the order of keyColumns, and stored must hold at least as
    // many as keys. With no keys every row matches.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!KeyEquals(stored[i], keys[i])) return false;
    return true;
}

// An update adds to the stored figure, an empty one counting as 0.
Figures Added(const std::optional<Figures>& sum, const Figures& figures) {
    // The base is what this run has summed so far, not the figures read. A first 100/110/2 stands
    // as it is, and a further 50/55/1 makes it 150/165/3.
    const Figures base = sum.value_or(Figures{});
    return {base.amountExTax + figures.amountExTax, base.amountIncTax + figures.amountIncTax,
            base.hours + figures.hours};
}

std::vector<Variant> AsValues(const Figures& figures) {
    return {figures.amountExTax, figures.amountIncTax, figures.hours};
}

}  // namespace

data::Statement QuoteValueRows::Read(const ValueTable& table, const std::string& quoteNumber) {
    // All columns are needed, because the constructor also looks at those it does not know to
    // decide whether a row may be deleted.
    return {std::string("SELECT * FROM ") + table.name + " WHERE " + table.prefix + "QuoteNumber = ?", {quoteNumber}};
}

// The table is kept by reference and must outlive this object; the quote number is copied.
QuoteValueRows::QuoteValueRows(const ValueTable& table, const std::string& quoteNumber, const data::QueryResult& read)
    : table_(table), quote_(quoteNumber) {
    const std::string p = table_.prefix;
    NamedRows stored;
    for (const data::ResultColumn& column : read.columns) stored.columns.push_back(column.name);
    stored.rows = read.rows;

    // Where the keys and figures stand; every other column but the company is a figure of its own.
    std::vector<std::size_t> keyAt, figureAt, othersAt;
    for (const char* key : table_.keyColumns) keyAt.push_back(stored.ColumnIndex(p + key));
    for (const std::string& column : FigureColumns()) figureAt.push_back(stored.ColumnIndex(column));
    for (std::size_t i = 0; i < stored.columns.size(); ++i) {
        const std::string& name = stored.columns[i];
        // The company is filled in every row that Insert makes, so counting it as a figure would
        // keep such a row from ever being deleted.
        bool known = EqualsNoCase(name, "CompanyID") || EqualsNoCase(name, p + "QuoteNumber");
        for (const std::size_t at : keyAt) known = known || at == i;
        for (const std::size_t at : figureAt) known = known || at == i;
        if (!known) othersAt.push_back(i);
    }

    for (const Row& values : stored.rows) {
        ValueRow row;
        row.stored = true;
        for (const std::size_t at : keyAt) row.keys.push_back(values[at]);
        for (std::size_t i = 0; i < figureAt.size(); ++i) row.storedFigures[i] = values[figureAt[i]];
        row.othersEmpty = true;
        // Only Null counts as empty: a 0 in another column keeps the row.
        for (const std::size_t at : othersAt) row.othersEmpty = row.othersEmpty && values[at].IsNull();
        rows_.push_back(std::move(row));
    }
}

void QuoteValueRows::Add(const std::vector<Variant>& keys, const Figures& figures) {
    bool found = false;
    // There is no early exit, so two stored rows whose keys differ only in case both take the
    // figures. Rows added earlier in the run are searched too, which keeps repeated new keys to
    // one insert.
    for (ValueRow& row : rows_) {
        if (!KeysEqual(row.keys, keys)) continue;
        row.figures = Added(row.figures, figures);
        found = true;
    }
    if (found) return;
    ValueRow row;
    row.keys = keys;
    row.figures = figures;
    rows_.push_back(std::move(row));
}

void QuoteValueRows::Write(long companyID, std::vector<data::Statement>& writes) const {
    static const std::vector<Variant> kCleared(3, Variant::Null());
    for (const ValueRow& row : rows_) {
        // A new row always has figures, since Add sets them; Insert relies on this when it
        // dereferences them.
        if (!row.stored)
            writes.push_back(Insert(row, companyID));
        else if (row.figures) {
            if (FiguresChanged(row)) writes.push_back(Update(row, AsValues(*row.figures)));
        } else if (row.othersEmpty) {
            // Nothing but earlier time-and-materials figures: a full rebuild would not have it.
            writes.push_back(Delete(row));
        } else if (FiguresChanged(row)) {
            // Other figures keep this row alive, so only its three figures become Null. If they
            // were Null already, nothing is written.
            writes.push_back(Update(row, kCleared));
        }
    }
}

std::vector<std::string> QuoteValueRows::FigureColumns() const {
    std::vector<std::string> columns;
    for (const char* stem : kFigureStems) columns.push_back(table_.prefix + std::string(stem));
    return columns;
}

std::string QuoteValueRows::KeyCondition() const {
    const std::string p = table_.prefix;
    // The quote number comes first and the keys follow in keyColumns order; KeyValues must list
    // its values the same way.
    std::string where = p + "QuoteNumber = ?";
    for (const char* key : table_.keyColumns) where += " AND " + p + key + " = ?";
    return where;
}

std::vector<Variant> QuoteValueRows::KeyValues(const ValueRow& row) const {
    std::vector<Variant> values = {quote_};
    values.insert(values.end(), row.keys.begin(), row.keys.end());
    return values;
}

// Whether the figures to be written differ from those read; an unchanged row is not written.
bool QuoteValueRows::FiguresChanged(const ValueRow& row) const {
    const std::vector<Variant> wanted = row.figures ? AsValues(*row.figures) : std::vector<Variant>(3, Variant::Null());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Variant& stored = row.storedFigures[i];
        // Null and 0 differ here: a stored Null with a new sum of 0 is written.
        if (wanted[i].IsNull() != stored.IsNull()) return true;
        if (!stored.IsNull() && CDbl(stored) != CDbl(wanted[i])) return true;
    }
    return false;
}

data::Statement QuoteValueRows::Update(const ValueRow& row, const std::vector<Variant>& figures) const {
    std::string set;
    for (const std::string& column : FigureColumns()) set += (set.empty() ? "" : ", ") + column + " = ?";
    // Parameters are bound by position, so the SET figures go before the keys of the WHERE clause.
    std::vector<Variant> parameters = figures;
    const std::vector<Variant> keys = KeyValues(row);
    parameters.insert(parameters.end(), keys.begin(), keys.end());
    return {std::string("UPDATE ") + table_.name + " SET " + set + " WHERE " + KeyCondition(), parameters};
}

data::Statement QuoteValueRows::Delete(const ValueRow& row) const {
    return {std::string("DELETE FROM ") + table_.name + " WHERE " + KeyCondition(), KeyValues(row)};
}

data::Statement QuoteValueRows::Insert(const ValueRow& row, long companyID) const {
    const std::string p = table_.prefix;
    std::string names = p + "QuoteNumber, CompanyID";
    std::string marks = "?, ?";
    std::vector<Variant> values = {quote_, static_cast<std::int32_t>(companyID)};
    // Names, marks and values must grow together. With two key columns the statement ends with
    // seven of each: quote, company, two keys and three figures.
    for (std::size_t i = 0; i < table_.keyColumns.size(); ++i) {
        names += ", " + p + table_.keyColumns[i];
        marks += ", ?";
        values.push_back(row.keys[i]);
    }
    const std::vector<Variant> figures = AsValues(*row.figures);
    const std::vector<std::string> columns = FigureColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += ", " + columns[i];
        marks += ", ?";
        values.push_back(figures[i]);
    }
    return {std::string("INSERT INTO ") + table_.name + " (" + names + ") VALUES (" + marks + ")", values};
}

}  // namespace orlan::procedures::tmactual
