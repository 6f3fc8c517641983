// The item numbers of the accruals a posting raised, handed out in the
// order of the accruals' keys once the walk is over: a posting resumed after
// a failure raises them in another order than an unbroken one, and must end
// with the very rows that one leaves, the lines' marks included.
#include <algorithm>
#include <map>
#include <tuple>

#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/LineWeeks.h"
#include "Support.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;

namespace {

// What the two kinds of accrual differ in.
struct AccrualLedger {
    const char* table;
    const char* detailTable;
    const char* partyColumn;
    bool quoted;             // the charge side's accruals are kept by quote too
    const char* linePrefix;  // of the line's marks
};

constexpr AccrualLedger kLedgers[] = {
    {"ProjectPeriodAccruals", "ProjectPeriodAccrualsDetail", "CustomerCode", true, "DebtorAccrual"},
    {"ProjectPeriodCostAccruals", "ProjectPeriodCostAccrualsDetail", "SupplierCode", false, "CreditorAccrual"},
};

struct RaisedAccrual {
    std::string project;
    std::int32_t itemNumber = 0;
    std::string reference;
    std::string employee;
    // The key the walk meets them in within a week: employee, then service, party and quote.
    std::tuple<std::string, std::string, std::string, std::string, std::string> order;
};

// A move of an accrual from one item number to another, with its detail rows and the lines it marks.
std::vector<orlan::data::Statement> Renumbering(const AccrualLedger& ledger, const RaisedAccrual& accrual,
                                                std::int32_t from, std::int32_t to, const std::string& year,
                                                const std::string& period, orlan::Date start, orlan::Date end) {
    const std::string keys = " WHERE ProjectCode = ? AND FinancialYear = ? AND FinancialPeriod = ? AND ItemNumber = ?";
    const std::string prefix = ledger.linePrefix;
    // The accrual's lines are its employee's days of the period (an index finds them).
    std::string lines = "UPDATE DAYSHEETDETAIL SET " + prefix + "ItemNumber = ? WHERE \"Project Code\" = ? AND " +
                        prefix + "FinancialYear = ? AND " + prefix + "FinancialPeriod = ? AND " + prefix +
                        "ItemNumber = ? AND " + prefix + "Reference = ? AND \"Todays Date\" >= ? AND \"Todays Date\" <= ?";
    std::vector<orlan::Variant> lineValues{to, accrual.project, year, period, from, accrual.reference, start, end};
    if (!accrual.employee.empty()) {
        lines += " AND \"Employee Number\" = ?";
        lineValues.emplace_back(accrual.employee);
        const orlan::data::Statement weeks = OrlanShared::support::WeeksOfDays("", start, end);
        lines += " AND " + weeks.sql;
        lineValues.insert(lineValues.end(), weeks.parameters.begin(), weeks.parameters.end());
    }
    const std::vector<orlan::Variant> values{to, accrual.project, year, period, from};
    return {{std::string("UPDATE ") + ledger.table + " SET ItemNumber = ?" + keys, values},
            {std::string("UPDATE ") + ledger.detailTable + " SET ItemNumber = ?" + keys, values},
            {lines, lineValues}};
}

}  // namespace

bool clsPeriodEndProcessing::NumberRaisedAccrualsInKeyOrder(const std::string& strFinancialYear,
                                                            const std::string& strFinancialPeriod) {
    OrlanShared::Component& component = ThisComponent();
    try {
        return InOneTransaction([&] {
            for (const AccrualLedger& ledger : kLedgers) {
                const std::string quote = ledger.quoted ? "COALESCE(QuoteNumber, '')" : "''";
                mstatement = {std::string("SELECT ProjectCode, ItemNumber, COALESCE(Reference, ''), "
                                          "COALESCE(EmployeeNumber, ''), COALESCE(ServiceID, ''), COALESCE(") +
                                  ledger.partyColumn + ", ''), " + quote + " FROM " + ledger.table +
                                  " WHERE FinancialYear = ? AND FinancialPeriod = ? AND AccrualOrigin = ? "
                                  "AND CompanyID = ? ORDER BY ProjectCode, ItemNumber",
                              {strFinancialYear, strFinancialPeriod, std::string(messages::kGeneratedAccrualOrigin),
                               static_cast<std::int32_t>(component.vlngCompanyID)}};
                const orlan::data::QueryResult raised = component.connection->QueryEach({mstatement}).front();
                // By project, as the item numbers are.
                std::map<std::string, std::vector<RaisedAccrual>> byProject;
                for (const std::vector<orlan::Variant>& row : raised.rows) {
                    const auto text = [&](std::size_t column) { return orlan::CStr(row[column]); };
                    RaisedAccrual accrual{text(0), orlan::CLng(row[1]), text(2), text(3), {}};
                    accrual.order = {orlan::FoldCase(text(3)), orlan::FoldCase(text(4)), orlan::FoldCase(text(5)),
                                     orlan::FoldCase(text(6)), orlan::FoldCase(text(2))};
                    byProject[orlan::FoldCase(accrual.project)].push_back(std::move(accrual));
                }
                std::vector<orlan::data::Statement> aside, home;
                for (auto& [project, accruals] : byProject) {
                    // The numbers they hold, in order, go to them in the order of their keys.
                    std::vector<std::int32_t> numbers;
                    for (const RaisedAccrual& accrual : accruals) numbers.push_back(accrual.itemNumber);
                    std::stable_sort(accruals.begin(), accruals.end(),
                                     [](const RaisedAccrual& a, const RaisedAccrual& b) { return a.order < b.order; });
                    for (std::size_t i = 0; i < accruals.size(); ++i) {
                        const std::int32_t from = accruals[i].itemNumber, to = numbers[i];
                        if (from == to) continue;
                        // Through a number no accrual holds, so that no two ever share one.
                        for (auto& statement : Renumbering(ledger, accruals[i], from, -from, strFinancialYear,
                                                           strFinancialPeriod, mdteCurrentPeriodStartDate,
                                                           mdteCurrentPeriodEndDate))
                            aside.push_back(std::move(statement));
                        for (auto& statement : Renumbering(ledger, accruals[i], -from, to, strFinancialYear,
                                                           strFinancialPeriod, mdteCurrentPeriodStartDate,
                                                           mdteCurrentPeriodEndDate))
                            home.push_back(std::move(statement));
                    }
                }
                if (aside.empty()) continue;
                mstatement = aside.front();
                component.connection->ExecuteEach(aside);
                mstatement = home.front();
                component.connection->ExecuteEach(home);
            }
            return true;
        });
    } catch (...) {
        ReportFailure("-037", messages::kErrorNumberingAccruals);
        return false;
    }
}

}  // namespace CycleCloser
