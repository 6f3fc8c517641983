// The standard dropdown grids: a grid built into the list of services,
// service costing items or work types, and the look-up of a value in the
// dropdown grids handed to a main grid.
#include <span>
#include <vector>

#include "FormGridSteps.h"
#include "TableBinder/clsFormGrid.h"
#include "TableBinder/modBuildRowsourceForComboBoxes.h"
#include "orlan/grid/GridCodes.h"

namespace TableBinder {

namespace {

struct DropdownColumn {
    const char* name;  // caption, key and data field
    std::int32_t width;
};

struct StandardDropdown {
    const char* statementTag;
    std::span<const DropdownColumn> columns;
    const char* boundColumn;
};

constexpr DropdownColumn kServiceColumns[] = {{"Service", 1200}, {"Description", 1200}};
constexpr DropdownColumn kServiceItemColumns[] = {{"Item", 600},      {"Description", 1500}, {"DayFrom", 1000},
                                                  {"DayTo", 1000},   {"HourFrom", 1000},    {"HourTo", 1000}};
constexpr DropdownColumn kWorkTypeColumns[] = {{"Type", 600}, {"Description", 1500}};
// The work types a timesheet line books to.
constexpr const char* kDropdownWorkTypes = "1,2,3";

// Builds the form grid's attached grid into the dropdown, step by step, going
// past a step that fails; true when the list's data was loaded.
bool BuildDropdownGrid(clsFormGrid& formGrid, const StandardDropdown& dropdown,
                       const std::vector<orlan::Variant>& statementValues) {
    using formgridsteps::RunPastFailure;
    formGrid.DeleteAllColumns();
    for (const DropdownColumn& column : dropdown.columns)
        formGrid.InsertColumn(column.name, orlan::grid::kAlignGeneral, orlan::grid::kEditNone, column.name,
                              column.name);
    formGrid.InitialiseFormGrid(enmDROPDOWN);
    const std::string statement =
        modBuildRowsourceForComboBoxes::GetSQLStatement(dropdown.statementTag, statementValues);
    // Without a statement the grid is still bound, to nothing, as a list without rows.
    const bool loaded = formGrid.LoadFormGridRecordsource(statement, true) && !statement.empty();
    RunPastFailure("the dropdown refused its bound column", [&] { formGrid.BoundColumnIndex(dropdown.boundColumn); });
    RunPastFailure("the dropdown refused its replace column",
                   [&] { formGrid.ReplaceColumnIndex(dropdown.boundColumn); });
    for (const DropdownColumn& column : dropdown.columns)
        RunPastFailure("the dropdown refused a column width", [&] { formGrid.ColumnWidth(column.name, column.width); });
    return loaded;
}

orlan::Variant DropdownCompanyID() { return orlan::Variant(static_cast<std::int32_t>(ThisComponent().vlngCompanyID)); }

}  // namespace

bool clsFormGrid::BuildStandardFormGridDropdown(long lngDropdownStyle) {
    if (!mgrd) return false;
    try {
        switch (lngDropdownStyle) {
            case enmSERVICE: return BuildServiceDropdown();
            case enmSERVICEITEM: return BuildServiceItemDropdown();
            case enmWORKTYPE: return BuildWorkTypeDropdown();
            default: return false;
        }
    } catch (...) {
        formgridsteps::ReportFormGridError("-002", messages::kErrorBuildingDropdown);
        return false;
    }
}

bool clsFormGrid::BuildServiceDropdown() {
    return BuildDropdownGrid(*this, {"fcCompanyService", kServiceColumns, "Service"}, {DropdownCompanyID()});
}

bool clsFormGrid::BuildServiceItemDropdown() {
    return BuildDropdownGrid(*this, {"fcCompanyServiceCostingItem", kServiceItemColumns, "Item"},
                             {orlan::Variant(std::string()), DropdownCompanyID()});
}

bool clsFormGrid::BuildWorkTypeDropdown() {
    return BuildDropdownGrid(*this, {"fcWorkType", kWorkTypeColumns, "Type"}, {orlan::Variant(kDropdownWorkTypes)});
}

bool clsFormGrid::LookupValueInDropDownGrid(long intDropdownStyle, std::int16_t intKeyFieldColumnIndex,
                                            const orlan::Variant& varValue) {
    orlan::grid::Grid* dropdown = nullptr;
    switch (intDropdownStyle) {
        case enmSERVICE: dropdown = mgrdDropDownService; break;
        case enmSERVICEITEM: dropdown = mgrdDropDownServiceItem; break;
        case enmWORKTYPE: dropdown = mgrdDropDownWorkType; break;
        default: break;
    }
    if (!dropdown) return false;
    return dropdown->Find(intKeyFieldColumnIndex, orlan::grid::kConditionEqual, varValue, orlan::Variant(),
                          orlan::grid::kFindFromStart, orlan::grid::kFindForward);
}

}  // namespace TableBinder
