#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orlan/data/DataTypes.h"
#include "orlan/data/NameIndex.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

// One column of a base table, as the database describes it.
struct TableColumn {
    std::string name;
    DataTypeEnum type = adVarChar;
    bool primaryKey = false;
    bool identity = false;
    bool nullable = true;
};

// A value as the column holds it once written, as assigning it to a field
// of the column does: Empty and Null become Null, anything else is converted
// (and may raise the conversion's error).
Variant ConformToColumn(const Variant& value, const TableColumn& column);

struct TableInfo {
    std::string name;
    std::vector<TableColumn> columns;

    // Indexes the columns by name; called once the columns are all there.
    void IndexColumns();
    // Index of a column by name, without regard to case.
    std::optional<std::size_t> Find(std::string_view column) const;
    std::vector<std::size_t> PrimaryKey() const;
    std::optional<std::size_t> Identity() const;

private:
    NameIndex index_;
};

}  // namespace orlan::data
