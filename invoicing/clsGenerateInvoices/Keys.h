#pragma once

// The keys one run operation hands another to name one timesheet line or one
// agreed-charge item. They are read back into values, never pasted into SQL.
#include <cstdint>
#include <optional>
#include <string>

#include "orlan/value/Date.h"

namespace BillingEngine::runkeys {

struct TimesheetLineKey {
    orlan::Date weekEndDate;
    std::string employeeNumber;
    std::int32_t itemNumber = 0;
    orlan::Date todaysDate;
};

struct OrderItemKey {
    std::string quoteNumber;
    std::int32_t itemNumber = 0;
};

// "DAYSHEETDETAIL.[Week End Date] = '2024-01-07' AND DAYSHEETDETAIL.[Employee Number] = 'E1' AND
// DAYSHEETDETAIL.[Item Number] = 3 AND DAYSHEETDETAIL.[Todays Date] = '2024-01-02'"
// (dates also as #yyyy-mm-dd#); nothing when the text is not of that form.
std::optional<TimesheetLineKey> ParseTimesheetLineKey(const std::string& key);
std::string BuildTimesheetLineKey(const TimesheetLineKey& line);

// "<table>.QuoteNumber = 'Q''1' AND <table>.ItemNumber = 4": the quote number
// between the first and the last quote, the item number after the last "=".
std::optional<OrderItemKey> ParseOrderItemKey(const std::string& key);
std::string BuildOrderItemKey(const std::string& table, const OrderItemKey& item);

}  // namespace BillingEngine::runkeys
