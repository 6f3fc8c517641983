#include "orlan/schema/TimesheetEntryGrid.h"

namespace orlan::schema::grid {
namespace {

std::string Quoted(const std::string& name) { return name.find(' ') == std::string::npos ? name : "\"" + name + "\""; }

}  // namespace

std::string CreateTableStatement() {
    std::string ddl =
        "-- The weekly grid of one logon: one row per line of an employee's week, with\n"
        "-- seven columns per day family (the day's digit in the name). Rows of the\n"
        "-- timesheet grid have wkieTimeOrForecastID 1, those of the forecast grid 2.\n"
        "-- Generated from TimesheetEntryGrid.h; do not edit.\n"
        "CREATE WORK TABLE wkTimesheetEntry (\n";
    for (const LineColumn& column : kLineColumns)
        ddl += "    " + Quoted(column.name) + " " + column.ddlType + (column.required ? " NOT NULL" : " NULL") + ",\n";
    for (std::size_t f = 0; f < kFamilyCount; ++f) {
        const DayFamily& family = kDayFamilies[f];
        for (int day = 1; day <= kDays; ++day) {
            ddl += "    " + DayColumnName(static_cast<Family>(f), day) + " " + family.ddlType + " NULL";
            if (family.ddlDefault) ddl += std::string(" DEFAULT ") + family.ddlDefault;
            ddl += ",\n";
        }
    }
    ddl += "    PRIMARY KEY (";
    bool first = true;
    for (const char* key : kKeyColumns) {
        ddl += (first ? "" : ", ") + Quoted(key);
        first = false;
    }
    ddl += ")\n);\n";
    return ddl;
}

}  // namespace orlan::schema::grid
