#include "orlan/data/RowsInKeyOrder.h"

#include <algorithm>
#include <optional>

#include "orlan/value/Variant.h"

namespace orlan::data {
namespace {

struct KeyedRow {
    long position = 0;
    std::vector<Variant> key;
};

// -1, 0 or 1: Null before any value, texts without regard to case.
int CompareKeyValues(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    return Compare(a, b, true).value_or(0);
}

}  // namespace

std::vector<long> RowsInKeyOrder(Recordset& rows, const std::vector<std::string>& fields) {
    std::vector<KeyedRow> keyed;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        KeyedRow row{rows.AbsolutePosition(), {}};
        for (const std::string& field : fields) row.key.push_back(rows[field].Value());
        keyed.push_back(std::move(row));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedRow& a, const KeyedRow& b) {
        for (std::size_t field = 0; field < a.key.size(); ++field)
            if (const int order = CompareKeyValues(a.key[field], b.key[field]); order != 0) return order < 0;
        return false;
    });
    std::vector<long> positions;
    positions.reserve(keyed.size());
    for (const KeyedRow& row : keyed) positions.push_back(row.position);
    return positions;
}

}  // namespace orlan::data
