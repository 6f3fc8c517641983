#pragma once

#include <cstdint>
#include <string>

#include "orlan/value/Date.h"

namespace BillingEngine {

// A run's status as methods take it; the table stores the two-character
// codes "10", "20", "30", "90" and "99", which sort in the order of a run's life.
enum class RunStatus : std::int32_t {
    Created = 1,
    GeneratingInvoices = 2,
    Review = 3,
    Cancelled = 9,
    Completed = 10,
};

// A run's type as methods take it; the table stores the type's title.
enum class RunType : std::int32_t {
    TMServiceInvoice = 1,
    TMServiceNoInvoice = 2,
    ACInvoice = 3,
    ACNoInvoice = 4,
    ACCreditInvoice = 5,
};

// One invoice run's values (a row of InvoiceRunControl), with no behaviour
// of its own. A missing date is the zero date.
struct clsInvoiceRunControl {
    std::int32_t InvoiceRunID = 0;
    std::string RunStatus;  // the stored code, "10" to "99"
    std::string RunTitle;
    std::string RunType;  // the type's title
    std::string CreatedBySystemUserID;
    orlan::Date CreatedCreatedDateTime;
    std::string LastUpdatedBySystemUserID;
    orlan::Date LastUpdatedDateTime;
    orlan::Date DateTimeStarted;
    orlan::Date DateTimeCompleted;
    double NoOfProFormaInvoiceRecords = 0;
    double NoOfTimesheetRecords = 0;
    std::int32_t PercentComplete = 0;
    double InvoiceGenerateDuration = 0;
    std::int32_t GenerateInvoiceOnNew = 0;
    std::int32_t InvoiceTemplateID = 0;
    orlan::Date GenerateInvoiceDate;
    bool PricesIncludeTax = false;
    std::string InvoiceGenerateDurationText;
};

}  // namespace BillingEngine
