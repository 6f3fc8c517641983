#include "ValueRows.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "orlan/value/Value.h"

namespace SalesDesk::reconcile {
namespace {

// Keys compare as the database compares them: texts without regard to case,
// dates as instants.
bool SameKeyValue(const orlan::Variant& a, const orlan::Variant& b) {
    if (a.IsString() || b.IsString()) return orlan::EqualsNoCase(orlan::CStr(a), orlan::CStr(b));
    if (a.IsDate() || b.IsDate()) return orlan::CDate(a) == orlan::CDate(b);
    return orlan::CDbl(a) == orlan::CDbl(b);
}

bool SameKeys(const std::vector<ValueKey>& a, const std::vector<ValueKey>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!orlan::EqualsNoCase(a[i].column, b[i].column) || !SameKeyValue(a[i].value, b[i].value)) return false;
    return true;
}

double Checked(double value) {
    if (!std::isfinite(value)) orlan::Raise(orlan::err::Overflow);
    return value;
}

}  // namespace

ValueRows::Row* ValueRows::Find(const char* table, const std::vector<ValueKey>& keys) {
    for (Row& row : rows_)
        if (std::string_view(row.table) == table && SameKeys(row.keys, keys)) return &row;
    return nullptr;
}

void ValueRows::Add(const char* table, const std::vector<ValueKey>& keys, const std::vector<ValueColumn>& figures,
                    long companyID) {
    Row* row = Find(table, keys);
    // Every sum is worked out before any is kept, so that an overflow changes
    // nothing; on a row that exists an empty column counts as 0.
    std::vector<ValueColumn> sums = row ? row->figures : std::vector<ValueColumn>{};
    for (const ValueColumn& figure : figures) {
        auto kept = std::find_if(sums.begin(), sums.end(),
                                 [&](const ValueColumn& sum) { return sum.name == figure.name; });
        if (kept != sums.end())
            kept->value = Checked(kept->value + figure.value);
        else
            sums.push_back({figure.name, Checked(row ? 0.0 + figure.value : figure.value)});
    }
    if (row)
        row->figures = std::move(sums);
    else
        rows_.push_back({table, keys, companyID, std::move(sums)});
}

void ValueRows::Write(orlan::data::Connection& connection, orlan::data::Statement& sending) const {
    // A table's rows go together, in the order they were created, each
    // column an item never touched left Null as an insert without it leaves it
    // (the value tables give no column a default).
    constexpr std::size_t kMostRowsAStatement = 50;
    // Rows of a table with the same key columns (all of them, as the tables are keyed).
    auto together = [](const Row& a, const Row& b) {
        if (std::string_view(a.table) != b.table || a.keys.size() != b.keys.size()) return false;
        for (std::size_t i = 0; i < a.keys.size(); ++i)
            if (a.keys[i].column != b.keys[i].column) return false;
        return true;
    };
    std::vector<const Row*> groups;  // the first row of each
    for (const Row& row : rows_)
        if (std::none_of(groups.begin(), groups.end(), [&](const Row* first) { return together(*first, row); }))
            groups.push_back(&row);
    for (const Row* group : groups) {
        const char* table = group->table;
        std::vector<const Row*> rows;
        std::vector<std::string> figures;  // every figure column of the rows, as first met
        for (const Row& row : rows_) {
            if (!together(*group, row)) continue;
            rows.push_back(&row);
            for (const ValueColumn& figure : row.figures)
                if (std::find(figures.begin(), figures.end(), figure.name) == figures.end()) figures.push_back(figure.name);
        }
        for (std::size_t first = 0; first < rows.size(); first += kMostRowsAStatement) {
            const std::size_t last = std::min(rows.size(), first + kMostRowsAStatement);
            std::string statement = std::string("INSERT INTO ") + table + " (CompanyID";
            for (const ValueKey& key : rows[first]->keys) statement += ", " + key.column;
            for (const std::string& figure : figures) statement += ", " + figure;
            statement += ") VALUES ";
            std::vector<orlan::Variant> values;
            values.reserve((last - first) * (1 + rows[first]->keys.size() + figures.size()));
            for (std::size_t at = first; at < last; ++at) {
                const Row& row = *rows[at];
                statement += at == first ? "(?" : ", (?";
                values.emplace_back(static_cast<std::int32_t>(row.companyID));
                for (const ValueKey& key : row.keys) {
                    statement += ", ?";
                    values.push_back(key.value);
                }
                for (const std::string& name : figures) {
                    statement += ", ?";
                    const auto figure = std::find_if(row.figures.begin(), row.figures.end(),
                                                     [&](const ValueColumn& column) { return column.name == name; });
                    values.push_back(figure == row.figures.end() ? orlan::Variant::Null() : orlan::Variant(figure->value));
                }
                statement += ")";
            }
            sending = {std::move(statement), std::move(values)};
            connection.Send(sending.sql, sending.parameters);
        }
    }
}

}  // namespace SalesDesk::reconcile
