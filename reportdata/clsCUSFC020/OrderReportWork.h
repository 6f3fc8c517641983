#pragma once

// What the order value report's steps share: the criteria of the logon's
// menu row, the item kinds its item-type criterion chooses, and a quote's
// rows while they are being filled.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/data/Statement.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Variant.h"

namespace AnalyticsBuilder::orderreport {

// Stands for no quote or order, and for no project.
inline constexpr const char* kUnallocated = "~~~~~~~~";
inline constexpr const char* kOrderRowsTable = "wkForecastBillings";
inline constexpr const char* kProjectRowsTable = "wkGenericReportMapping";
inline constexpr std::size_t kPeriodColumns = 6;

// The criteria of the menu row; the "all" markers and Null give no value.
struct OrderCriteria {
    bool customerAnalysis = false;
    std::optional<std::string> customerCode;
    std::optional<std::string> quoteNumber;  // Null in the row: the empty text
    long quoteOrderTypeID = 0;
    long quoteOrderTypeStatusID = 0;
    long openCompletedAll = 0;
    bool projectAnalysis = false;
    std::optional<std::string> projectCode;  // Null in the row: the empty text
    std::optional<std::string> profitCentre;
    std::optional<std::string> projectCategory;
    std::optional<std::string> lineOfBusiness;
    std::string itemType = "!!";  // Null counts as every kind
    bool reportAmountByProject = false;
    bool includeUnallocatedOrder = false;
};
OrderCriteria ReadOrderCriteria(orlan::data::Recordset& mainMenu);

// The criteria's conditions on the quote or order (customer, number, type,
// status, open or completed) and on the project (code, profit centre,
// category, line of business), each beginning " AND ", with their values. An
// analysis range that cannot be read raises.
enum class TypeCondition { FromCriteria, OrdersOnly };
orlan::data::Statement QuoteConditions(OrlanShared::Component& component, const OrderCriteria& criteria,
                                       const std::string& callingObjectID, bool allQuotesOrders, TypeCondition type);
orlan::data::Statement ProjectConditions(OrlanShared::Component& component, const OrderCriteria& criteria,
                                         const std::string& callingObjectID, bool allProjects);

// The item kinds the item-type criterion chooses; none for an unknown code.
struct ItemKinds {
    bool products = false, software = false, misc = false, services = false, tmServices = false;
    bool Any() const { return products || software || misc || services || tmServices; }
};
ItemKinds KindsOf(const std::string& itemType);

// One generation's choices.
struct ReportPass {
    bool orderValue = true;  // False: order revenue
    bool pricesIncludeTax = false;
    bool includeTotalPrior = false;
    bool outstanding = false;
};

// A source row's amount, its period and project.
struct SourceAmount {
    std::string financialYear, financialPeriod;
    std::string projectCode, projectTitle;
    orlan::Currency amount;
};

using PeriodAmounts = std::array<std::optional<orlan::Currency>, kPeriodColumns>;

// Adds the amount into the column of its period (running: into that column
// and every later one); a column without a key takes nothing.
void AddPeriodAmount(PeriodAmounts& columns, const std::array<std::string, kPeriodColumns>& periodKeys,
                     long long sourceKey, orlan::Currency amount, bool running);

struct OrderRow {
    std::optional<long> storedID;  // the row's key when it was read from the table
    bool changed = false;
    orlan::Variant reference, quoteDate, title, customerCode, customerName, statusDescription;
    long quoteOrderTypeID = 0;
    std::string typeDescription;
    PeriodAmounts columns;
    std::optional<double> totalPrior, quoteAmount;
};

struct ProjectRow {
    std::optional<long> storedID;
    bool changed = false;
    std::string projectKey, name;
    PeriodAmounts columns;
    std::optional<double> totalPrior;
};

// A quote's rows: its order row once it has one, and its project rows.
struct QuoteWork {
    std::string quoteNumber;
    orlan::Variant reference, quoteDate, description, customerCode, customerName, isStageOpen, quoteOrderTypeID;
    std::optional<OrderRow> order;
    std::vector<ProjectRow> projects;
};

// Look-ups of one generation for every quote in its scope, each read the
// first time it is asked for; keyed by folded quote number (and project
// code), as the database compares them.
struct PriorProject {
    std::string code, title;
};

struct QuoteLookups {
    std::optional<std::map<std::string, orlan::Currency>> quoteAmounts;
    std::optional<std::map<std::string, orlan::Currency>> priorValueByQuote, priorValueByProject;
    std::optional<std::map<std::string, orlan::Currency>> priorRevenueByQuote, priorRevenueByProject;
    // By quote, in project code order.
    std::optional<std::map<std::string, std::vector<PriorProject>>> valueProjectsBefore, revenueProjectsBefore;

    static std::string QuoteKey(const std::string& quoteNumber);
    static std::string ProjectKey(const std::string& quoteNumber, const std::string& projectCode);
    // The sum of the quote (or of its project); none is 0.
    static orlan::Currency Find(const std::map<std::string, orlan::Currency>& sums, const std::string& quoteNumber,
                                bool byProject, const std::string& projectCode);
};

}  // namespace AnalyticsBuilder::orderreport
