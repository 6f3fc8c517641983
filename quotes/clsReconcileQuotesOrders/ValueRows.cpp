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

void ValueRows::Write(orlan::data::Connection& connection) const {
    for (const Row& row : rows_) {
        std::string columns = "CompanyID";
        std::vector<orlan::Variant> values;
        values.reserve(1 + row.keys.size() + row.figures.size());
        values.emplace_back(static_cast<std::int32_t>(row.companyID));
        for (const ValueKey& key : row.keys) {
            columns += ", " + key.column;
            values.push_back(key.value);
        }
        for (const ValueColumn& figure : row.figures) {
            columns += ", " + figure.name;
            values.emplace_back(figure.value);
        }
        std::string marks = "?";
        for (std::size_t i = 1; i < values.size(); ++i) marks += ", ?";
        connection.Send(std::string("INSERT INTO ") + row.table + " (" + columns + ") VALUES (" + marks + ")", values);
    }
}

}  // namespace SalesDesk::reconcile
