#pragma once

// The weekly grid's work table wkTimesheetEntry, described once: its line
// columns and its day families, each family seven columns with the day's
// digit in its name. The table's DDL is generated from this description at
// build time, and the grid code reads and writes the day columns through it.
#include <array>
#include <cstddef>
#include <string>

namespace orlan::schema::grid {

// The kinds of value a grid column holds.
enum class Kind { Text, Integer, SmallInteger, Double, Money, YesNo, DateTime };

struct LineColumn {
    const char* name;  // as the table spells it, without quotes
    Kind kind;
    const char* ddlType;
    bool required;
};

inline constexpr LineColumn kLineColumns[] = {
    {"wkieSystemUserID", Kind::Text, "VARCHAR(50)", true},
    {"wkieSystemPID", Kind::Integer, "INTEGER", true},
    {"wkieTimeOrForecastID", Kind::Integer, "INTEGER", true},
    {"Week End Date", Kind::DateTime, "DATETIME", true},
    {"Employee Number", Kind::Text, "VARCHAR(20)", true},
    {"Item Number", Kind::Integer, "INTEGER", true},
    {"Project Code", Kind::Text, "VARCHAR(20)", false},
    {"ProjectTitle", Kind::Text, "VARCHAR(100)", false},
    {"CustomerName", Kind::Text, "VARCHAR(100)", false},
    {"ServiceID", Kind::Text, "VARCHAR(20)", false},
    {"ServiceDescription", Kind::Text, "VARCHAR(100)", false},
    {"ServiceItemNumber", Kind::SmallInteger, "SMALLINT", false},
    {"ServiceItemDescription", Kind::Text, "VARCHAR(100)", false},
    {"Activity", Kind::Text, "VARCHAR(20)", false},
    {"Work Type", Kind::Text, "VARCHAR(2)", false},
    {"WorkTypeDescription", Kind::Text, "VARCHAR(100)", false},
    {"Work Id", Kind::Text, "VARCHAR(20)", false},
    {"WorkIdTitle", Kind::Text, "VARCHAR(255)", false},
    {"TotalHours", Kind::Double, "FLOAT", false},
    {"TimeEntryIncrement", Kind::Text, "VARCHAR(20)", false},
    {"MSP_TASK_UID", Kind::Integer, "INTEGER", false},
    {"MSP_PROJ_ID", Kind::Integer, "INTEGER", false},
    {"MSP_ASSN_UID", Kind::Integer, "INTEGER", false},
    {"MSP_TASK_NAME", Kind::Text, "VARCHAR(255)", false},
    {"ProjectPhaseCode", Kind::Text, "VARCHAR(20)", false},
    {"EmployeeCompanyID", Kind::Integer, "INTEGER", false},
    {"ProjectCompanyID", Kind::Integer, "INTEGER", false},
    {"IsRecordCopied", Kind::YesNo, "BIT", false},
    {"wkieIsRecordNew", Kind::YesNo, "BIT", false},
};

// A line is one employee-week line of one logon's grid of one kind.
inline constexpr const char* kKeyColumns[] = {"wkieSystemUserID", "wkieSystemPID", "wkieTimeOrForecastID",
                                              "Week End Date",    "Employee Number", "Item Number"};

// The day families, in the order of the class's day arrays.
enum Family : std::size_t {
    kHours,
    kBillable,
    kNotes,
    kCustomerQuoteNumber,
    kServiceChargeBasis,
    kCosted,
    kSupplierPurchaseOrderNumber,
    kServiceCostBasis,
    kTimeFrom,
    kTimeTo,
    kChargeProcessID,
    kChargeStageID,
    kChargeStageIsDraft,
    kChargeStageIsSystem,
    kStageApproverName,
    kOverrideRate,
    kOverrideRateIncludingTax,
    kOverrideRateTaxCode,
    kOverrideRateTaxPercent,
    kTXCOverrideBillableRate,
    kTXCOverrideBillableRateIncludingTax,
    kDefaultBillableRate,
    kDefaultBillableRateIncludingTax,
    kDefaultBillableRateTaxCode,
    kDefaultBillableRateTaxPercent,
    kTXCDefaultBillableRate,
    kTXCDefaultBillableRateIncludingTax,
    kInvoiceRunDetails,
    kPreviousChargeStageID,
    kSelectedForInvoiceGeneration,
    kInvoiceDetails,
    kHoursPostedToSales,
    kDebtorAccrualDetails,
    kDebtorReverseAccrualDetails,
    kCreditorAccrualDetails,
    kExcludeFromCapacity,
    kHoursRemaining,
    kFamilyCount
};

// What a row copied from another week holds in a family.
enum class OnCopy {
    Carried,  // the source day's value
    True,     // True on every day
    False,    // False on every day
    Null,     // Null on every day
    Left,     // not set: the table's default
};

// How a week's load reads a family from its day row.
enum class FromDayRow {
    Required,  // converted; a Null fails the load
    NullAsEmpty,
    NullKeptOut,  // a Null leaves the day's empty value
    Derived,      // worked out by the load itself
};

struct DayFamily {
    const char* prefix;  // the name before the day's digit
    const char* suffix;  // the name after it
    Kind kind;
    const char* ddlType;
    const char* ddlDefault;  // nullptr: none
    OnCopy onCopy;
    const char* dayRowColumn;  // the DAYSHEETDETAIL column the load reads; nullptr when derived
    FromDayRow fromDayRow;
};

inline constexpr DayFamily kDayFamilies[kFamilyCount] = {
    {"Date", "Hours", Kind::Double, "FLOAT", nullptr, OnCopy::Carried, "Hours", FromDayRow::Required},
    {"Billable", "", Kind::YesNo, "BIT", nullptr, OnCopy::Carried, "Billable", FromDayRow::Required},
    {"Notes", "", Kind::Text, "TEXT", nullptr, OnCopy::Carried, "Notes", FromDayRow::NullAsEmpty},
    {"CustomerQuoteNumber", "", Kind::Text, "VARCHAR(8)", nullptr, OnCopy::Carried, "CustomerQuoteNumber",
     FromDayRow::NullAsEmpty},
    {"ServiceChargeBasis", "", Kind::Text, "VARCHAR(2)", nullptr, OnCopy::Carried, "ServiceChargeBasis",
     FromDayRow::NullAsEmpty},
    {"Costed", "", Kind::YesNo, "BIT", nullptr, OnCopy::Carried, "Costed", FromDayRow::Required},
    {"SupplierPurchaseOrderNumber", "", Kind::Text, "VARCHAR(8)", nullptr, OnCopy::Carried,
     "SupplierPurchaseOrderNumber", FromDayRow::NullAsEmpty},
    {"ServiceCostBasis", "", Kind::Text, "VARCHAR(2)", nullptr, OnCopy::Carried, "ServiceCostBasis",
     FromDayRow::NullAsEmpty},
    {"TimeFrom", "", Kind::DateTime, "DATETIME", nullptr, OnCopy::Carried, "TimeFrom", FromDayRow::NullAsEmpty},
    {"TimeTo", "", Kind::DateTime, "DATETIME", nullptr, OnCopy::Carried, "TimeTo", FromDayRow::NullAsEmpty},
    {"TAPChargeProcessID", "", Kind::Integer, "INTEGER", nullptr, OnCopy::Carried, "TimeApprovalChargeProcessID",
     FromDayRow::Required},
    {"TAPChargeStageID", "", Kind::Integer, "INTEGER", nullptr, OnCopy::Carried, "TimeApprovalChargeStageID",
     FromDayRow::Required},
    {"TAPChargeStageIsDraft", "", Kind::YesNo, "BIT", nullptr, OnCopy::True, nullptr, FromDayRow::Derived},
    {"TAPChargeStageIsSystem", "", Kind::YesNo, "BIT", nullptr, OnCopy::False, nullptr, FromDayRow::Derived},
    {"TAPStageApproverName", "", Kind::Text, "VARCHAR(100)", nullptr, OnCopy::Null, nullptr, FromDayRow::Derived},
    {"OverrideRate", "", Kind::Money, "MONEY", "0", OnCopy::Left, "OverrideRate", FromDayRow::NullKeptOut},
    {"OverrideRateIncludingTax", "", Kind::Money, "MONEY", "0", OnCopy::Left, "OverrideRateIncludingTax",
     FromDayRow::NullKeptOut},
    {"OverrideRateTaxCode", "", Kind::Text, "VARCHAR(10)", nullptr, OnCopy::Left, "OverrideRateTaxCode",
     FromDayRow::NullKeptOut},
    {"OverrideRateTaxPercent", "", Kind::Double, "FLOAT", "0", OnCopy::Left, "OverrideRateTaxPercentage",
     FromDayRow::NullKeptOut},
    {"TXCOverrideBillableRate", "", Kind::Money, "MONEY", "0", OnCopy::Left, "TXCOverrideBillableRate",
     FromDayRow::NullKeptOut},
    {"TXCOverrideBillableRateIncludingTax", "", Kind::Money, "MONEY", "0", OnCopy::Left,
     "TXCOverrideBillableRateIncludingTax", FromDayRow::NullKeptOut},
    {"DefaultBillableRate", "", Kind::Money, "MONEY", nullptr, OnCopy::Left, "DefaultBillableRate",
     FromDayRow::NullKeptOut},
    {"DefaultBillableRateIncludingTax", "", Kind::Money, "MONEY", nullptr, OnCopy::Left,
     "DefaultBillableRateIncludingTax", FromDayRow::NullKeptOut},
    {"DefaultBillableRateTaxCode", "", Kind::Text, "VARCHAR(10)", nullptr, OnCopy::Left, "DefaultBillableRateTaxCode",
     FromDayRow::NullKeptOut},
    {"DefaultBillableRateTaxPercent", "", Kind::Double, "FLOAT", nullptr, OnCopy::Left,
     "DefaultBillableRateTaxPercentage", FromDayRow::NullKeptOut},
    {"TXCDefaultBillableRate", "", Kind::Money, "MONEY", nullptr, OnCopy::Left, "TXCDefaultBillableRate",
     FromDayRow::NullKeptOut},
    {"TXCDefaultBillableRateIncludingTax", "", Kind::Money, "MONEY", nullptr, OnCopy::Left,
     "TXCDefaultBillableRateIncludingTax", FromDayRow::NullKeptOut},
    {"InvoiceRunDetails", "", Kind::Text, "VARCHAR(100)", nullptr, OnCopy::Left, nullptr, FromDayRow::Derived},
    {"PreviousTimeApprovalChargeStageID", "", Kind::Integer, "INTEGER", nullptr, OnCopy::Left,
     "PreviousTimeApprovalChargeStageID", FromDayRow::NullAsEmpty},
    {"SelectedForInvoiceGeneration", "", Kind::YesNo, "BIT", "0", OnCopy::Left, "SelectedForInvoiceGeneration",
     FromDayRow::Required},
    {"InvoiceDetails", "", Kind::Text, "VARCHAR(100)", nullptr, OnCopy::Left, nullptr, FromDayRow::Derived},
    {"HoursPostedToSales", "", Kind::YesNo, "BIT", "0", OnCopy::Left, "HoursPostedToSales", FromDayRow::Required},
    {"DebtorAccrualDetails", "", Kind::Text, "VARCHAR(150)", nullptr, OnCopy::Left, nullptr, FromDayRow::Derived},
    {"DebtorReverseAccrualDetails", "", Kind::Text, "VARCHAR(150)", nullptr, OnCopy::Left, nullptr,
     FromDayRow::Derived},
    {"CreditorAccrualDetails", "", Kind::Text, "VARCHAR(150)", nullptr, OnCopy::Left, nullptr, FromDayRow::Derived},
    {"ExcludeFromCapacity", "", Kind::YesNo, "BIT", nullptr, OnCopy::Carried, "ExcludeFromCapacity",
     FromDayRow::Required},
    // The day array holds the figure as text, empty for none; the column is Null for none.
    {"HoursRemaining", "", Kind::Double, "FLOAT", nullptr, OnCopy::Left, "HoursRemaining", FromDayRow::Derived},
};

inline constexpr int kDays = 7;

// wkieTimeOrForecastID of the timesheet grid's rows and of the forecast grid's.
inline constexpr long kTimesheetGridRows = 1;
inline constexpr long kForecastGridRows = 2;

// The day families a forecast row carries, in the order its load writes
// them; a forecast row leaves the others at the table's defaults. A copied
// forecast line leaves those whose onCopy is Left as well (the rates), and
// gives the draft, system and approver families their onCopy values on
// every forecast row, loaded or copied.
inline constexpr Family kForecastFamilies[] = {
    kHours,
    kBillable,
    kNotes,
    kCustomerQuoteNumber,
    kServiceChargeBasis,
    kCosted,
    kSupplierPurchaseOrderNumber,
    kServiceCostBasis,
    kTimeFrom,
    kTimeTo,
    kOverrideRate,
    kOverrideRateIncludingTax,
    kOverrideRateTaxCode,
    kOverrideRateTaxPercent,
    kTXCOverrideBillableRate,
    kTXCOverrideBillableRateIncludingTax,
    kChargeProcessID,
    kChargeStageID,
    kChargeStageIsDraft,
    kChargeStageIsSystem,
    kStageApproverName,
    kExcludeFromCapacity,
    kDefaultBillableRate,
    kDefaultBillableRateIncludingTax,
    kDefaultBillableRateTaxCode,
    kDefaultBillableRateTaxPercent,
    kTXCDefaultBillableRate,
    kTXCDefaultBillableRateIncludingTax,
};

// The name of a family's column for day 1 to 7.
inline std::string DayColumnName(Family family, int day) {
    const DayFamily& f = kDayFamilies[family];
    return std::string(f.prefix) + std::to_string(day) + f.suffix;
}

// Every day column's name, made once: DayColumns()[family][day - 1].
inline const std::array<std::array<std::string, kDays>, kFamilyCount>& DayColumns() {
    static const auto names = [] {
        std::array<std::array<std::string, kDays>, kFamilyCount> all;
        for (std::size_t f = 0; f < kFamilyCount; ++f)
            for (int d = 1; d <= kDays; ++d) all[f][d - 1] = DayColumnName(static_cast<Family>(f), d);
        return all;
    }();
    return names;
}

// The table's CREATE TABLE statement in portable DDL.
std::string CreateTableStatement();

}  // namespace orlan::schema::grid
