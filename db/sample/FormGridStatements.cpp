// The sample firm's dropdown lists of the form grids: the statements they
// are read with, and the costing items they offer.
#include "SampleBuilder.h"
#include "SampleRows.h"

namespace orlan::sample {
namespace {

// Each statement takes its values in the order the form grid hands them.
void AddDropdownStatements(data::Connection& connection) {
    const std::pair<const char*, const char*> statements[] = {
        // The company id: the services offered while the company exists.
        {"fcCompanyService",
         "SELECT SERVICES.ServiceID AS Service, SERVICES.Description FROM SERVICES "
         "WHERE EXISTS (SELECT 1 FROM Company WHERE Company.CompanyID = [?]) ORDER BY SERVICES.ServiceID"},
        // A description to leave out (empty: items without one), then the company id.
        {"fcCompanyServiceCostingItem",
         "SELECT Costing.ItemNumber AS Item, Costing.Description, Costing.DayFrom, Costing.DayTo, "
         "Costing.HourFrom, Costing.HourTo FROM Costing WHERE COALESCE(Costing.Description, '') <> [?] "
         "AND EXISTS (SELECT 1 FROM Company WHERE Company.CompanyID = [?]) ORDER BY Costing.ItemNumber"},
        // The list of work type numbers; the statement stands without quotes once filled.
        {"fcWorkType",
         "SELECT WORKTYPES.\"Work Type\" AS Type, WORKTYPES.\"Work Type Description\" AS Description "
         "FROM WORKTYPES WHERE CAST(WORKTYPES.\"Work Type\" AS INTEGER) IN ([?]) ORDER BY WORKTYPES.\"Work Type\""},
    };
    for (const auto& [tag, syntax] : statements)
        InsertRow(connection, "OrlanSQLStatements", {"SQLTagID", "SQLSyntax"}, {tag, syntax});
}

void AddDropdownCostingItems(data::Connection& connection) {
    struct CostingItem {
        std::int16_t item;
        const char* description;
        std::int16_t dayFrom, dayTo, hourFrom, hourTo;
    };
    const CostingItem items[] = {
        {1, "Normal time", 2, 6, 8, 17},
        {2, "Evening time", 2, 6, 17, 22},
        {3, "Weekend time", 1, 7, 0, 24},
    };
    // An item the firm already has (the quotes' items) keeps its description and gains its times.
    for (const CostingItem& c : items) {
        const long updated = connection.Execute(
            "UPDATE Costing SET DayFrom = ?, DayTo = ?, HourFrom = ?, HourTo = ? WHERE ItemNumber = ?",
            {c.dayFrom, c.dayTo, c.hourFrom, c.hourTo, c.item});
        if (updated == 0)
            InsertRow(connection, "Costing", {"ItemNumber", "Description", "DayFrom", "DayTo", "HourFrom", "HourTo"},
                      {c.item, c.description, c.dayFrom, c.dayTo, c.hourFrom, c.hourTo});
    }
}

}  // namespace

void AddFormGridStatements(const SampleBuilder& builder) {
    AddDropdownStatements(builder.connection);
    AddDropdownCostingItems(builder.connection);
}

}  // namespace orlan::sample
