#include "QuoteFixture.h"
#include "PrintLayouts/QuoteLayouts.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;

TEST_F(QuotePrintTest, SmokeAgreedCharge) {
    AddQuote("Q1");
    AddItem("Q1", 1, "PP", 100);
    AddItem("Q1", 2, "SE", 200);
    Choose("Q1");
    const auto layout = Run("rptQuotesEstimatesGSTAC");
    ASSERT_TRUE(layout->Pages()) << State().gstrReportErrorMessage;
    const auto pages = InvoicePrintTest::Texts(*layout);
    for (const auto& [k, v] : pages[0]) std::cout << k << " = " << v << "\n";
    for (const auto& row : ErrorLog()) std::cout << "LOG " << row.point << " " << row.description << "\n";
}

}  // namespace
}  // namespace PrintLayouts
