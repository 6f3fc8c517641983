#pragma once

#include <map>
#include <string>
#include <vector>

#include "PrintFixture.h"
#include "orlan/report/ActiveReport.h"

namespace PrintLayouts {

// Invoices of company 1 selected for printing, one of each kind the
// layouts tell apart:
//   I0001  a long invoice over three pages, every item type
//   I0002  one page, a format-2 customer, settled on its date (COD)
//   C0003  a credit note
//   P0004  a pro forma (status 15) with its pro forma text
//   I0005  a closing-band text and an attachment text
//   I0006  in euros, written with a decimal comma
class InvoicePrintTest : public PrintTest {
protected:
    void SetUp() override;

    // Adds an invoice with its items (amounts are per item) and selects it.
    struct Item {
        std::string type;
        double amount;
        std::string description;
    };
    void AddInvoice(const std::string& number, const std::string& type, const std::string& customer,
                    const std::vector<Item>& items, const orlan::testkit::TestRow& changes = {});
    void Select(const std::string& number);

    // Runs a layout as the output call does, without the output.
    std::unique_ptr<orlan::report::ActiveReport> RunLayout(const std::string& name);

public:
    // Per page, the texts each control printed (joined lines).
    using PageTexts = std::multimap<std::string, std::string>;
    static std::vector<PageTexts> Texts(const orlan::report::ActiveReport& report);
    static std::string First(const PageTexts& page, const std::string& control);
    // The vertical lines drawn at page end: their x positions from the paper's edge.
    static std::vector<double> ColumnLines(const orlan::report::ActiveReport& report, std::size_t page);
};

}  // namespace PrintLayouts
