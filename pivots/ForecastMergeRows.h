#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "CrossTabBuilder/PivotDefinition.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace CrossTabBuilder {

// The logon's rows of the actual and forecast pivot while its forecast step
// merges into them. Each forecast row's key is looked up here, matched as
// the key condition matches it in the table (texts without regard to case,
// a Null key only a stored Null), instead of in one statement a row; the
// first row of a key, in the order the rows were written, takes its hours.
class ForecastMergeRows {
public:
    explicit ForecastMergeRows(const PivotDefinition& pivot) : pivot_(pivot) {}

    // Reads the rows of the logon condition, in the order they were written.
    void Load(const orlan::data::Statement& logonCondition);
    // Adds the forecast row's hours (Null adds nothing) to the first row of
    // its key, or takes the forecast row as a new row of its own.
    void Merge(orlan::data::Recordset& forecast, const orlan::Variant& units);
    // Writes the hours changed since the last write and the rows added, in
    // the order they were added, through the component's connection.
    void Write();
    // The logon's rows once the merged ones are written: those read and those added.
    std::size_t Count() const { return rows_.size(); }

private:
    // The key columns of a row as the table holds them.
    struct Key {
        orlan::Variant project, employee, service, weekEnd, serviceDate, billable, workType, workId, task;
    };
    struct Row {
        long id = 0;  // 0 for a row not yet written
        Key key;
        orlan::Variant forecastWork;
        bool changed = false;
        std::vector<orlan::Variant> columns;  // the values of a new row, in the pivot's column order
    };

    bool Matches(const Key& stored, orlan::data::Recordset& forecast) const;
    std::string BucketOf(const orlan::Variant& employee, const orlan::Variant& serviceDate) const;
    void Add(Row row);

    const PivotDefinition& pivot_;
    std::vector<Row> rows_;
    // The rows by employee and day, in order: a key matches only within its bucket.
    std::unordered_map<std::string, std::vector<std::size_t>> buckets_;
    std::size_t written_ = 0;  // the rows before it are in the table
};

}  // namespace CrossTabBuilder
