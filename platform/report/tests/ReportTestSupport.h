#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/report/ActiveReport.h"
#include "orlan/testkit/TestDatabase.h"

namespace orlan::report::testing {

struct ItemRow {
    ItemRow(std::string invoice, std::string part, int item, double amount, std::string description = {})
        : invoice(std::move(invoice)), part(std::move(part)), item(item), amount(amount), description(std::move(description)) {}
    std::string invoice;
    std::string part;
    int item = 0;
    double amount = 0;
    std::string description;
};

// A fresh database with a table of invoice items, RptItem.
class ReportTest : public testkit::DatabaseTest {
protected:
    void AddItems(const std::vector<ItemRow>& rows);
    // The items in invoice, part and item order; a condition narrows them.
    static std::string ItemsSql(const std::string& condition = {});
    // Points the report's data control at the items.
    void ReadItems(ActiveReport& report, const std::string& condition = {});

private:
    bool created_ = false;
};

// A report that writes each event into a trace: "ReportStart",
// "PageStart 1", "Format hdrInvoice 3" (the section and the item number
// of the current row), "PageEnd 1", ...
class TracedReport : public ActiveReport {
public:
    explicit TracedReport(std::string_view layout);
    std::vector<std::string> trace;

protected:
    void ReportStart() override { trace.push_back("ReportStart"); }
    void NoData(bool& cancel) override { trace.push_back("NoData"); }
    void PageStart() override { trace.push_back("PageStart " + std::to_string(PageNumber())); }
    void PageEnd() override { trace.push_back("PageEnd " + std::to_string(PageNumber())); }
    void ReportEnd() override { trace.push_back("ReportEnd"); }
    void Activate() override { trace.push_back("Activate"); }
    void Deactivate() override { trace.push_back("Deactivate"); }

private:
    std::string CurrentItem();
};

// What a control printed on a page: its text items' lines, in order.
std::vector<std::string> TextsOf(const Page& page, std::string_view control);
// The first text item of the control on the page, or none.
const TextItem* FindText(const Page& page, std::string_view control);
// Every line of text on the page, top to bottom and left to right.
std::vector<std::string> PageTexts(const Page& page);
// The words of those lines, in the same order.
std::vector<std::string> WordsOfPage(const Page& page);
std::vector<LineItem> LinesOf(const Page& page);

}  // namespace orlan::report::testing
