// What timesheet posting describes the sample firm's time with: project
// categories, profit centres, lines of business and allocation levels; every
// project accrues its revenue and cost from posted time (method 2); every
// fifth employee is supplied by a contractor, and the charge process's
// stages from invoice generation on count as posted.
#include "SampleBuilder.h"
#include "SampleRows.h"

namespace orlan::sample {

void AddTimesheetPosting(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    InsertRow(connection, "\"PROJECT-CATEGORIES\"", {"Category", "Name"}, {"CONS", "Consulting"});
    InsertRow(connection, "\"PROJECT-CATEGORIES\"", {"Category", "Name"}, {"SUPP", "Support"});
    InsertRow(connection, "\"PROFIT CENTRE\"", {"\"Profit Centre\"", "\"Profit Centre Description\""}, {"NORTH", "North"});
    InsertRow(connection, "\"PROFIT CENTRE\"", {"\"Profit Centre\"", "\"Profit Centre Description\""}, {"SOUTH", "South"});
    InsertRow(connection, "LineOfBusiness", {"LineOfBusinessCode", "LineOfBusinessDescription"},
              {"SERVICES", "Professional services"});
    InsertRow(connection, "RevenueAllocationLevels", {"rallRevenueAllocationLevelID", "rallRevenueAllocationLevel"},
              {1, "Project"});
    InsertRow(connection, "CostAllocationLevels", {"callCostAllocationLevelID", "callCostAllocationLevel"},
              {1, "Project"});
    connection.Execute(
        "UPDATE PROJECT SET Category = COALESCE(Category, 'CONS'), \"Profit Centre\" = COALESCE(\"Profit Centre\", "
        "'NORTH'), LineOfBusinessCode = COALESCE(LineOfBusinessCode, 'SERVICES'), EarnedRevenueMethodID = 2, "
        "IncurredCostMethodID = 2, RevenueAllocationLevelID = 1, CostAllocationLevelID = 1");
    connection.Execute("UPDATE EMPLOYEE SET ProfitCentre = COALESCE(ProfitCentre, 'SOUTH'), "
                       "LineOfBusinessCode = COALESCE(LineOfBusinessCode, 'SERVICES')");
    connection.Execute("UPDATE EmployeeAvailability SET SupplierCode = 'CONTRACT' WHERE EmployeeNumber IN "
                       "(SELECT \"Employee Number\" FROM EMPLOYEE WHERE \"Employee Number\" LIKE '%5' "
                       "OR \"Employee Number\" LIKE '%0')");
    connection.Execute("UPDATE TimesheetAppProStages SET tiasProcessIsPosted = 1 WHERE tiasProcessType = 'CHG' "
                       "AND tiasProcessStageSequence >= 50");
}

}  // namespace orlan::sample
