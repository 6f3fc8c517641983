#pragma once

// A small firm for the billing values report: orders and quotes of company
// 1 with billing values in and around 2024/01 to 2024/03 (and weeks of
// January 2024), invoices against them and against none, agreed-charge items
// at several stages, and the logon's criteria row.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsBuilder/clsCUSFC002.h"
#include "CommonKit/clsProgressBar.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"

namespace AnalyticsBuilder {

// Reaches the report's steps one by one.
struct clsCUSFC002Probe {
    static void PrepareRun(clsCUSFC002& report, const char* title) {
        report.PrepareRun(title);
        report.BuildReportColumns();
    }
    static void BuildColumns(clsCUSFC002& report) { report.BuildReportColumns(); }
    static orlan::data::Statement Select(clsCUSFC002& report, bool outstanding) {
        const orlan::data::Statement select = report.BuildOrderSelect();
        return outstanding ? report.RestrictOutstandingOrderBillings(select)
                           : report.RestrictQuoteOrderBillingValues(select);
    }
    static orlan::data::Statement InvoiceSelect(clsCUSFC002& report, bool unallocated) {
        return report.BuildInvoiceSelect(unallocated);
    }
    // Opens the invoices of the statement and has each one's amounts entered.
    static void GenerateUnallocated(clsCUSFC002& report, const orlan::data::Statement& invoices, bool byWeek,
                                    bool negate);
    static bool StepFailed(const clsCUSFC002& report) { return report.mbooStepFailed; }
};

namespace billingtest {

using Amounts = std::vector<double>;

// What the progress bar was told.
class ProgressRecorder : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override { widths.push_back(lngMaxRecords); }
    void UpdateProgressBar(std::int32_t&) override { ++steps; }
    void DisplayProgressKeyField(std::string& label, std::string&) override {
        texts.push_back(label);
        if (onText) onText(label);
    }
    std::vector<std::int32_t> widths;
    long steps = 0;
    std::vector<std::string> texts;
    std::function<void(const std::string&)> onText;
};

class BillingValuesFixture : public orlan::testkit::ComponentTest {
protected:
    BillingValuesFixture();

    // Writes the firm into a database: the test's own when the fixture is made.
    void FillFirm(const orlan::data::ConnectionPtr& connection);
    void Execute(const std::string& sql);
    void SetCriteria(const std::string& assignments);
    // A report on period columns 2024/01 to 2024/03 with every item kind.
    std::unique_ptr<clsCUSFC002> NewReport(OrderBillingsFactory orderBillings = {});
    void ByWeeks(clsCUSFC002& report);

    // The logon's report rows by "quote" or "quote/project".
    std::map<std::string, orlan::testkit::ReadRow> Rows();
    static Amounts Columns(const orlan::testkit::ReadRow& row);
    static std::vector<std::string> Statuses(const orlan::testkit::ReadRow& row);
    static double Prior(const orlan::testkit::ReadRow& row);
    long CountRows(const std::string& sql);

    std::shared_ptr<CommonKit::clsProgressBar> progressBar = std::make_shared<CommonKit::clsProgressBar>();
    std::shared_ptr<ProgressRecorder> progress = std::make_shared<ProgressRecorder>();

private:
    // Where Execute writes: the test's database, or the one the firm is being written into.
    orlan::data::ConnectionPtr firm_;
    void AddQuote(const std::string& number, int company, const std::string& customer, int type, int status,
                  std::optional<bool> usesBillingDates);
};

}  // namespace billingtest
}  // namespace AnalyticsBuilder
