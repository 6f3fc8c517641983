#include "QuoteFixture.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;

struct MissingTable {
    const char* droppedTable;
    const char* layout;
    const char* errorPoint;
    bool documentPrints;
};

// A table the document reads goes missing: some failures only lose their
// caption, shown and logged, and the document still prints; others leave no document.
class QuoteMissingTable : public QuotePrintTest, public ::testing::WithParamInterface<MissingTable> {};

TEST_P(QuoteMissingTable, IsReportedAndDecidesWhetherTheDocumentPrints) {
    const MissingTable& test = GetParam();
    AddQuote("F1");
    AddItem("F1", 1, "SE", 100);
    AddRate("F1", 1, "CONSULT", 100, {{"ServiceItemNumber", Variant(7)}, {"EmployeeNumber", Variant("E1")}});
    Choose("F1");
    // The invoices' view reads the projects too; it goes first.
    db.Connection()->Execute("DROP VIEW vwORLANCUSRP022_GSTInvoice");
    db.Connection()->Execute(std::string("DROP TABLE ") + test.droppedTable);
    const auto layout = Run(test.layout);
    EXPECT_EQ(State().gstrReportErrorPoint.empty(), test.documentPrints);
    ASSERT_FALSE(LogColumn("ErrorPoint").empty());
    EXPECT_EQ(LogColumn("ErrorPoint").front(), test.errorPoint);
    EXPECT_FALSE(host.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Quotes, QuoteMissingTable,
                         ::testing::Values(MissingTable{"PROJECT", "rptQuotesEstimatesGSTAC", "PRJRP064-012", true},
                                           MissingTable{"SettlementTerms", "rptQuotesEstimatesGSTAC", "PRJRP064-011", true},
                                           MissingTable{"SettlementTerms", "rptQuotesEstimatesGSTTM", "PRJRP063-012", true},
                                           MissingTable{"Costing", "rptQuotesEstimatesGSTTM", "PRJRP063-003", false}));

// The engine's own failure is the layout's to report, and no document follows.
TEST_F(QuotePrintTest, AnEngineErrorIsReportedUnderTheLayoutsName) {
    AddQuote("F2");
    AddItem("F2", 1, "SE", 100);
    Choose("F2");
    db.Connection()->Execute("DROP VIEW vwORLANPRJRP064_Current");
    const auto layout = Run("rptQuotesEstimatesGSTAC");
    EXPECT_EQ(State().gstrReportErrorPoint, "PRJRP064-001");
    EXPECT_NE(State().gstrReportErrorMessage.find(":- Error showing Quote Estimates (GST AC) report."),
              std::string::npos);
    EXPECT_EQ(LogColumn("ErrorDetail1"), std::vector<std::string>{"Application.OutputReport"});
}

}  // namespace
}  // namespace PrintLayouts
