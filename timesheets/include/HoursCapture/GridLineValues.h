#pragma once

// What the timesheet and forecast grids hold of the line they are gathering
// from its first day row, and of a currency they price in.
#include <cstdint>
#include <string>

#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace HoursCapture::grids {

struct LineValues {
    long itemNumber = 0;
    std::string employeeNumber;
    std::string projectCode;
    orlan::Variant serviceID, serviceItemNumber, activity, workType, workId;
    orlan::Variant mspTaskUID, mspProjID, mspAssnUID;
    std::string projectTitle;
    std::string customerName;
    orlan::Variant serviceDescription, serviceCostingItemDescription, workTypeDescription, projectPhaseCode;
    std::string mspTaskName;
    long employeeCompanyID = 0;
    long projectCompanyID = 0;
};

// One day of a grid line as a save hands it to the day row writers: what a
// timesheet and a forecast day both hold.
struct DayEntry {
    double hours = 0;
    bool billable = false;
    std::string notes;
    std::string customerQuoteNumber;
    std::string serviceChargeBasis;
    bool costed = false;
    std::string supplierPurchaseOrderNumber;
    std::string serviceCostBasis;
    orlan::Date timeFrom;
    orlan::Date timeTo;
    std::string overrideRateTaxCode;
    double overrideRateTaxPercentage = 0;
    orlan::Currency txcOverrideRate;
    orlan::Currency txcOverrideRateIncludingTax;
    bool excludeFromCapacity = false;
};

// A currency's details, and the code they were last read for.
struct CurrencyDetails {
    std::string name = "?", abbreviatedName = "?", symbol = "?", decimalSymbol = ".", groupingSymbol = ",";
    std::int16_t digits = 2;
    std::int16_t grouping = 3;
    std::string readFor;
};

}  // namespace HoursCapture::grids
