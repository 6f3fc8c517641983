#pragma once

#include <memory>
#include <string>
#include <vector>

#include "InvoiceFixture.h"
#include "PrintFixture.h"
#include "orlan/report/ActiveReport.h"

namespace PrintLayouts {

// Quotes of company 1 and the logon's [Main Menu] row that picks one to
// print. The quotes are added by each test; the reference rows (currencies,
// tax codes, biller, customer, project, employee, costing items, settlement
// terms, texts) are here.
class QuotePrintTest : public PrintTest {
protected:
    void SetUp() override;

    // A quote with its heading values; the changes replace or add columns.
    void AddQuote(const std::string& number, const orlan::testkit::TestRow& changes = {});
    // An agreed-charge line: amount including tax, tax a tenth of the amount ex tax.
    void AddItem(const std::string& number, int item, const std::string& type, double amountExTax,
                 const orlan::testkit::TestRow& changes = {});
    // A time-and-materials rate line.
    void AddRate(const std::string& number, int item, const std::string& service, double rate,
                 const orlan::testkit::TestRow& changes = {});
    // The logon's criteria row of the quote layouts: the quote, and the version or none.
    void Choose(const std::string& quoteNumber, const orlan::Variant& version = orlan::Variant::Null());
    void AddText(const std::string& number, int udt, int sequence, bool attachment);

    std::unique_ptr<orlan::report::ActiveReport> Run(const std::string& layout);

    using PageTexts = InvoicePrintTest::PageTexts;
    static std::vector<std::string> All(const PageTexts& page, const std::string& control);
    static std::string First(const PageTexts& page, const std::string& control) {
        return InvoicePrintTest::First(page, control);
    }
};

}  // namespace PrintLayouts
