#include "PrintLayouts/Layouts.h"
#include "PrintLayouts/QuoteLayouts.h"
#include "QuoteFixture.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;

// A table out of the document's reach for the test's length: renamed, and
// back at the end, as a server's database outlives one test.
class TableOutOfReach {
public:
    TableOutOfReach(orlan::data::Connection& connection, std::string table)
        : connection_(connection), table_(std::move(table)) {
        connection_.Execute("ALTER TABLE " + table_ + " RENAME TO " + table_ + "_away");
    }
    ~TableOutOfReach() { connection_.Execute("ALTER TABLE " + table_ + "_away RENAME TO " + table_); }
    TableOutOfReach(const TableOutOfReach&) = delete;
    TableOutOfReach& operator=(const TableOutOfReach&) = delete;

private:
    orlan::data::Connection& connection_;
    std::string table_;
};

// The agreed-charge quote whose record source names a view that is not there.
class QuoteOfAMissingView : public rptQuotesEstimatesGSTAC {
protected:
    void ReportStart() override {
        rptQuotesEstimatesGSTAC::ReportStart();
        DataSource().SetSource("SELECT * FROM vwNoSuchQuoteView");
    }
};

struct MissingTable {
    const char* missingTable;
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
    const TableOutOfReach missing(*db.Connection(), test.missingTable);
    const auto layout = Run(test.layout);
    EXPECT_EQ(State().gstrReportErrorPoint.empty(), test.documentPrints);
    ASSERT_FALSE(LogColumn("ErrorPoint").empty());
    EXPECT_EQ(LogColumn("ErrorPoint").front(), test.errorPoint);
    EXPECT_FALSE(host.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Quotes, QuoteMissingTable,
                         ::testing::Values(MissingTable{"PROJECT", "rptQuotesEstimatesGSTAC", "PRJRP064-012", true},
                                           MissingTable{"SettlementTerms", "rptQuotesEstimatesGSTAC", "PRJRP064-011", true},
                                           MissingTable{"SettlementTerms", "rptQuotesEstimatesGSTTM", "PRJRP063-013", true},
                                           MissingTable{"Costing", "rptQuotesEstimatesGSTTM", "PRJRP063-003", false}));

// The engine's own failure is the layout's to report, and no document follows.
TEST_F(QuotePrintTest, AnEngineErrorIsReportedUnderTheLayoutsName) {
    AddQuote("F2");
    AddItem("F2", 1, "SE", 100);
    Choose("F2");
    QuoteOfAMissingView layout;
    layout.Run();
    EXPECT_FALSE(layout.Pages() && layout.Pages()->Count() > 0);
    EXPECT_EQ(State().gstrReportErrorPoint, "PRJRP064-001");
    EXPECT_NE(State().gstrReportErrorMessage.find(":- Error showing Quote Estimates (GST AC) report."),
              std::string::npos);
    EXPECT_EQ(LogColumn("ErrorDetail1"), std::vector<std::string>{"Application.OutputReport"});
}

}  // namespace
}  // namespace PrintLayouts
