#pragma once

#include <string>

#include "CrossTabBuilder/PivotClass.h"

namespace CrossTabBuilder {

// The management period pivots over wkMgtPeriodSalesAnalysis, which holds one
// set of rows per logon: generating or deleting either pivot clears the
// other's rows of the logon too. A generate copies the charge days of the
// criteria's day range (FromServiceOrWeekEndDate to ToServiceOrWeekEndDate,
// both inclusive) of the "CHG" process, only the posted ones when
// PostedOrAllHours is exactly "Posted", narrowed to the employees' (and for
// some pivots the projects') companies, with one insert on the component's
// connection, committed with the step that follows it. Criteria that give no
// insert (no row, a Null day bound, a company range that cannot be read) stop
// it before the clearing.
class MgtPeriodPivot : public PivotClass {
public:
    using PivotClass::PivotClass;
    bool Generate() override;

protected:
    // The view's process type column.
    virtual const char* ProcessTypeColumn() const = 0;
    // The view's column of the day's week end.
    virtual const char* WeekEndColumn() const = 0;
    // Whether the project's company is filtered too (joined as Company_1).
    virtual bool FiltersProjectCompany() const = 0;
    // The view's joins behind "FROM view".
    virtual std::string Joins() const = 0;
    // The SQL the insert selects for a column of the work table.
    virtual std::string ColumnSourceSql(const PivotColumn& column) const;
    // What follows the insert, in the insert's transaction; its answer is the
    // generate's. It reports its own failures; what it raises undoes the
    // insert and fails the generate as a failed insert does.
    virtual bool AfterInsert() { return true; }

    orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria) override;

private:
    // Runs the insert and the step after it, committed together.
    bool WriteRows(const orlan::data::Statement& insert);
};

}  // namespace CrossTabBuilder
