#pragma once

// What the billing values report's steps share: the caller's criteria row,
// read once per run, with the conditions it makes; the calling of the
// report's stored procedures; the report's fixed texts.
#include <optional>
#include <string>

#include "OrlanShared/Component.h"
#include "orlan/data/Command.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"

namespace AnalyticsBuilder::billingreport {

inline constexpr const char* kNoQuoteOrder = "~~~~~~~~";
inline constexpr const char* kBillingValuesKey = "GENORDBV";
inline constexpr const char* kInvoicesKey = "GENACTBV";
inline constexpr std::size_t kReportColumns = 6;
inline constexpr long kProcedureTimeoutSeconds = 600;
// The column procedures' forms that enter every column of a quote or order in one call.
inline constexpr const char* kAllColumnsBillingValuesByPeriod =
    "spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesAllColumnsByPeriod";
inline constexpr const char* kAllColumnsBillingValuesByWeek =
    "spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesAllColumnsByWeekEndDate";
inline constexpr const char* kAllColumnsActualByPeriod =
    "spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmountsAllColumnsByPeriod";
inline constexpr const char* kAllColumnsActualByWeek =
    "spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmountsAllColumnsByWeekEndDate";

// The criteria row; the "all" markers and Null give no value. The analysis
// ranges are read with it: an empty range restricts nothing.
struct ReportCriteria {
    bool customerAnalysis = false;
    std::string customerAnalysisRange;
    std::optional<std::string> customerCode;
    std::string quoteNumber;  // Null: the empty number
    long quoteOrderTypeID = 0;
    long quoteOrderTypeStatusID = 0;
    long openCompletedAll = 0;
    bool projectAnalysis = false;
    std::string projectAnalysisRange;
    std::string projectCode;  // Null: the empty code
    std::optional<std::string> projectCategory, profitCentre, lineOfBusiness;
};

// Reads the row; raises when an analysis range it asks for cannot be read.
ReportCriteria ReadReportCriteria(OrlanShared::Component& component, orlan::data::Recordset& mainMenu,
                                  const std::string& callingObjectID);

// " AND ..." for each condition of the quote and order criteria (customer,
// number, type, status, open or completed), over QuoteHeader, CUSTOMER and
// QuoteOrderTypesStatus, with their values.
orlan::data::Statement QuoteConditions(const ReportCriteria& criteria, bool allQuotesOrders);
// " AND ..." for each condition of the project criteria, over PROJECT.
orlan::data::Statement ProjectConditions(const ReportCriteria& criteria, bool allProjects);

// The item kinds of the report's options.
struct ItemKinds {
    bool products = false, software = false, misc = false, services = false, timeMaterials = false;
    bool AnyAgreedCharge() const { return products || software || misc || services; }
    bool Any() const { return AnyAgreedCharge() || timeMaterials; }
};

// One call of a report procedure on the component's connection: a stored
// procedure command of 600 seconds, the logon's "@SystemUserID" and
// "@SystemPID" first, then the parameters in the order they are added.
class ProcedureCall {
public:
    ProcedureCall(OrlanShared::Component& component, const std::string& name);
    void Text(const char* name, long size, const std::string& value);
    void WideText(const char* name, long size, const std::string& value);
    void LongText(const char* name, const std::string& value);
    void Number(const char* name, long value);
    void Flag(const char* name, bool value);
    void Day(const char* name, orlan::Date value);
    void Money(const char* name, orlan::Currency value);
    void Letter(const char* name, const std::string& value);
    void MoneyOutput(const char* name);
    void Execute();
    orlan::Variant Value(const char* name);

private:
    void Add(const char* name, orlan::data::DataTypeEnum type, long size, orlan::Variant value,
             orlan::data::ParameterDirectionEnum direction = orlan::data::adParamInput);
    orlan::data::Command command_;
};

}  // namespace AnalyticsBuilder::billingreport
