#include "orlan/data/TableInfo.h"

#include "ValueCodec.h"
#include "orlan/value/Text.h"

namespace orlan::data {

Variant ConformToColumn(const Variant& value, const TableColumn& column) { return ConformToType(value, column.type); }

void TableInfo::IndexColumns() {
    index_.Clear();
    for (std::size_t i = 0; i < columns.size(); ++i) index_.Add(columns[i].name, i);
}

std::optional<std::size_t> TableInfo::Find(std::string_view column) const { return index_.Find(column); }

std::vector<std::size_t> TableInfo::PrimaryKey() const {
    std::vector<std::size_t> key;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].primaryKey) key.push_back(i);
    return key;
}

std::optional<std::size_t> TableInfo::Identity() const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].identity) return i;
    return std::nullopt;
}

}  // namespace orlan::data
