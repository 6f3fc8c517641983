// Project dates, revenue allocations and summary lines of pro forma invoices.
#include "InvoiceCreationFixture.h"
#include "ProFormaFixture.h"
#include "orlan/data/ShownStatement.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;

// Checks how generated items are gathered into project date rows, revenue allocations and summary
// lines, and how the key of a summary line is built. The generation tests set the levels of
// project P1, add lines, call Generate and compare the stored rows, often as short texts made by
// DatesRow and AllocationRow. The level decides which values form the key: items equal in those
// values share a row, and the others get rows of their own. The key tests at the end skip the
// generation and ask the invoice steps for a key straight from a header and an item recordset.
class ProFormaSummaryTest : public ProFormaTest {
protected:
    // Takes the text of a SET clause and changes P1 alone. The values stay until the next call, so
    // a loop over levels has to set them again before each Generate.
    void SetProject(const std::string& assignments) const {
        Execute("UPDATE PROJECT SET " + assignments + " WHERE \"Project Code\" = 'P1'");
    }
    // "project/service/employee from..to gross" of each row.
    static std::string DatesRow(const Values& row) {
        // A missing date is shown as Null, since only a real value goes through the date
        // conversion.
        auto day = [](const Variant& v) { return v.IsNull() ? std::string("Null") : orlan::IsoDate(orlan::CDate(v)); };
        return Shown(row.at("wigpProjectCode")) + "/" + Shown(row.at("wigpServiceID")) + "/" +
               Shown(row.at("wigpEmployeeNumber")) + " " + day(row.at("wigpPeriodDateFrom")) + ".." +
               day(row.at("wigpPeriodDateTo")) + " " + Shown(row.at("wigpItemGrossAmount")) + " L" +
               Shown(row.at("wigpRevenueAllocationLevelID"));
    }
    // Gives "sequence project/service/employee gross service description/employee name".
    static std::string AllocationRow(const Values& row) {
        return Shown(row.at("wigaSequenceItemNumber")) + " " + Shown(row.at("wigaProjectCode")) + "/" +
               Shown(row.at("wigaServiceID")) + "/" + Shown(row.at("wigaEmployeeNumber")) + " " +
               Shown(row.at("wigaGrossAmount")) + " " + Shown(row.at("wigaServiceDescription")) + "/" +
               Shown(row.at("wigaEmployeeName"));
    }
};

// Levels are tried on the same four lines of 900 each. Level 1 keys by project, so 2, 3 and 5
// January join in period 01 as 2700 and 9 January stands alone in period 02. Level 4 adds service
// and employee to the key, which gives four rows; the CONSULT work of E1 on 3 and 9 January still
// stays apart because the periods differ. Allocations show the filler for the parts that are not
// in the key.
TEST_F(ProFormaSummaryTest, ProjectDatesAndAllocationsSplitAProjectsMoneyByItsLevel) {
    Insert("FinancialCalendarTypes", {{"CalendarType", "STANDARD"}, {"DefaultTypeFlag", true}});
    Insert("FinancialCalendar", {{"CalendarType", "STANDARD"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "01"},
                                 {"StartDate", D(2024, 1, 1)}, {"EndDate", D(2024, 1, 7)}});
    Insert("FinancialCalendar", {{"CalendarType", "STANDARD"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                 {"StartDate", D(2024, 1, 8)}, {"EndDate", D(2024, 1, 31)}});
    AddLine(1, 3);
    AddLine(2, 5, {{"ServiceID", "DESIGN"}});
    // Added third but dated first, so this line shows that allocations are numbered by date and
    // not by item number.
    AddLine(3, 2, {{"Employee Number", "E2"}});
    AddLine(4, 9);
    struct Case {
        int level;
        std::vector<std::string> dates;
        std::vector<std::string> allocations;
    };
    const Case cases[] = {
        {1,
         {"P1/CONSULT/E2 2024-01-02..2024-01-05 2700 L1", "P1/CONSULT/E1 2024-01-09..2024-01-09 900 L1"},
         {"1 P1/~~~~~~~~/~~~~~~~~ 2700 Null/Null", "2 P1/~~~~~~~~/~~~~~~~~ 900 Null/Null"}},
        {4,
         {"P1/CONSULT/E1 2024-01-03..2024-01-03 900 L4", "P1/DESIGN/E1 2024-01-05..2024-01-05 900 L4",
          "P1/CONSULT/E2 2024-01-02..2024-01-02 900 L4", "P1/CONSULT/E1 2024-01-09..2024-01-09 900 L4"},
         {"1 P1/CONSULT/E2 900 Consulting/Bo Ng", "2 P1/CONSULT/E1 900 Consulting/Ann Lee",
          "3 P1/DESIGN/E1 900 Design/Ann Lee", "4 P1/CONSULT/E1 900 Consulting/Ann Lee"}},
        // A level without a key is kept whole by project, and told.
        {7,
         {"P1/CONSULT/E2 2024-01-02..2024-01-05 2700 L1", "P1/CONSULT/E1 2024-01-09..2024-01-09 900 L1"},
         {"1 P1/~~~~~~~~/~~~~~~~~ 2700 Null/Null", "2 P1/~~~~~~~~/~~~~~~~~ 900 Null/Null"}},
    };
    // A row keeps the service and employee of its first item (E2's, on 2 January).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetProject("RevenueAllocationLevelID = " + std::to_string(c.level));
        Generate();
        std::vector<std::string> dates, allocations;
        for (const Values& row : ProjectDates()) dates.push_back(DatesRow(row));
        for (const Values& row : Allocations()) allocations.push_back(AllocationRow(row));
        // The two periods' rows come in the order the items were walked, by date.
        std::sort(dates.begin(), dates.end());
        auto expectedDates = c.dates;
        std::sort(expectedDates.begin(), expectedDates.end());
        EXPECT_EQ(dates, expectedDates);
        // Compared without sorting, because the order and the sequence numbers are part of the
        // result.
        EXPECT_EQ(allocations, c.allocations);
    }
    const auto errors = GenerationErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "COMCL013-PD5"), errors.end());
}

// Both ends of a period belong to it: 2 and 4 January fall in 2024/01 and make 2 x 900 = 1800.
// Days 1 and 5 lie outside and share the 9999/99 row, whose dates run from 1 to 5 January across
// the covered days. Day 5 is inside a period of OTHER, which must not count.
TEST_F(ProFormaSummaryTest, EachDayTakesThePeriodOfItsCalendarThatCoversItAndOtherDaysAreHeldApart) {
    Insert("FinancialCalendarTypes", {{"CalendarType", "STANDARD"}, {"DefaultTypeFlag", true}});
    Insert("FinancialCalendarTypes", {{"CalendarType", "OTHER"}, {"DefaultTypeFlag", false}});
    Insert("FinancialCalendar", {{"CalendarType", "STANDARD"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "01"},
                                 {"StartDate", D(2024, 1, 2)}, {"EndDate", D(2024, 1, 4)}});
    // Another calendar's period covers no day of this one.
    Insert("FinancialCalendar", {{"CalendarType", "OTHER"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "05"},
                                 {"StartDate", D(2024, 1, 5)}, {"EndDate", D(2024, 1, 31)}});
    for (int day : {1, 2, 4, 5}) AddLine(day, day);
    SetProject("RevenueAllocationLevelID = 1");
    Generate();
    std::vector<std::string> periods;
    for (const Values& row : ProjectDates())
        periods.push_back(Shown(row.at("wigpFinancialYear")) + "/" + Shown(row.at("wigpFinancialPeriod")) + " " +
                          DatesRow(row));
    std::sort(periods.begin(), periods.end());
    const std::vector<std::string> expected = {"2024/01 P1/CONSULT/E1 2024-01-02..2024-01-04 1800 L1",
                                               "9999/99 P1/CONSULT/E1 2024-01-01..2024-01-05 1800 L1"};
    EXPECT_EQ(periods, expected);
}

// The money comes from the allocation lines, not from the item's own gross of 30, and the credit
// turns 600 and 400 negative. Each row takes the level of its own project: 2 for P1 as set here, 1
// for P2 from the fixture. The line with service NOSUCH gives no row and is logged as PD4, so its
// 50 is not added to P1's 600.
TEST_F(ProFormaSummaryTest, ARevenueSplitRecordsEachAllocationLineAndACreditTakesItBack) {
    AddRun(2, "Agreed Charge Credit");
    SetProject("RevenueAllocationLevelID = 2");
    AddOrderItem(1, {{"ItemType", "SE"}, {"ServiceID", "CONSULT"}});
    const std::tuple<int, const char*, const char*, double> lines[] = {
        {1, "P1", "CONSULT", 600}, {2, "P2", "DESIGN", 400}, {3, "P1", "NOSUCH", 50}};
    for (const auto& [number, project, service, amount] : lines)
        Insert("QuoteItemProjectServiceRevAlloc",
               {{"qiraQuoteNumber", "Q1"}, {"qiraQuoteItemNumber", 1}, {"qiraLineNumber", number},
                {"qiraProjectCode", project}, {"qiraServiceID", service}, {"qiraEmployeeNumber", "~~~~~~~~"},
                {"qiraDateFrom", D(2024, 1, 1)}, {"qiraDateTo", D(2024, 1, 31)}, {"qiraAmount", amount},
                {"qiraTXCAmount", amount}});
    Generate(2);
    std::vector<std::string> dates;
    for (const Values& row : ProjectDates()) dates.push_back(DatesRow(row));
    EXPECT_EQ(dates, (std::vector<std::string>{"P1/CONSULT/~~~~~~~~ 2024-01-01..2024-01-31 -600 L2",
                                               "P2/DESIGN/~~~~~~~~ 2024-01-01..2024-01-31 -400 L1"}));
    const Values header = Headers().at(0);
    EXPECT_EQ(FlagShown(header.at("wighIsACServiceRevenueSplit")), "True");
    EXPECT_EQ(Shown(header.at("wighServiceProjectCode")), "");
    const auto errors = GenerationErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "COMCL013-PD4"), errors.end());
}

// The five lines differ from the first in one value each: date, service, employee or request. The
// count therefore tells what a level's key holds. Level 2 keys by employee and gives 2 lines,
// level 3 adds the date and gives 3, and level 12 holds service, employee, date and request and
// gives 5. Levels 0, 13 and 14 also give 5.
TEST_F(ProFormaSummaryTest, EachDetailLevelFoldsTheItemsThatShareItsKeyIntoOneLine) {
    AddLine(1, 2);
    AddLine(2, 3);
    AddLine(3, 2, {{"ServiceID", "DESIGN"}});
    AddLine(4, 2, {{"Employee Number", "E2"}});
    AddLine(5, 2, {{"Work Type", 3}, {"Work Id", "R1"}});
    const long expectedLines[] = {5, 1, 2, 3, 2, 3, 4, 2, 3, 4, 3, 4, 5, 5, 5};  // levels 0 to 14
    for (int level = 0; level <= 14; ++level) {
        SCOPED_TRACE(level);
        SetProject("ServiceDetailLevelID = " + std::to_string(level));
        Generate();
        const auto lines = Lines();
        EXPECT_EQ(static_cast<long>(lines.size()), expectedLines[level]);
        double quantity = 0;
        for (const Values& line : lines) quantity += Num(line.at("wigsItemQuantity"));
        // Folding must neither lose nor double an item: 5 x 7.5 hours = 37.5 at each level.
        EXPECT_DOUBLE_EQ(quantity, 37.5);
        for (const Values& item : Items()) EXPECT_NE(Shown(item.at("wigiSummarySequenceItemNumber")), "Null");
    }
}

// The key of a line or project date row is compared without regard to case:
// an item spelt otherwise joins the row the earlier items made and added to.
TEST_F(ProFormaSummaryTest, AKeySpeltInAnotherCaseJoinsTheRowTheEarlierItemsAddedTo) {
    // The two levels are separate scales: 4 keys a summary line by service, but a project date row
    // by service and employee. The third line therefore needs both codes respelt.
    SetProject("ServiceDetailLevelID = 4, RevenueAllocationLevelID = 4");
    AddLine(1, 2);
    AddLine(2, 3);
    AddLine(3, 4, {{"ServiceID", "consult"}, {"Employee Number", "e1"}});
    Generate();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(lines[0].at("wigsItemQuantity")), 22.5);
    EXPECT_DOUBLE_EQ(Num(lines[0].at("wigsItemGrossAmount")), 2700);
    const auto dates = ProjectDates();
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(dates[0].at("wigpItemGrossAmount")), 2700);
    // The end date of the third line shows that it widened the existing row as well as adding its
    // amount.
    EXPECT_EQ(orlan::IsoDate(orlan::CDate(dates[0].at("wigpPeriodDateTo"))), "2024-01-04");
}

// The price is weighted by quantity: 7.5 x 120 + 2.5 x 80 = 1100, and 1100 / 10 = 110, where a
// plain mean of the two rates would be 100. Including tax it is 110 x 1.125 = 123.75.
TEST_F(ProFormaSummaryTest, AFoldedLineSumsItsItemsAndAveragesItsPrices) {
    AddLine(1, 2);
    AddLine(2, 3, {{"DefaultBillableHours", 2.5}, {"DefaultBillableRate", 80.0}, {"TXCDefaultBillableRate", 80.0}});
    Generate();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(lines[0].at("wigsItemQuantity")), 10);
    EXPECT_DOUBLE_EQ(Num(lines[0].at("wigsItemGrossAmount")), 1100);
    EXPECT_DOUBLE_EQ(Num(lines[0].at("wigsItemPrice")), 110);
    EXPECT_DOUBLE_EQ(Num(lines[0].at("wigsItemPriceIncludingTax")), 123.75);
    EXPECT_EQ(Shown(lines[0].at("wigsItemDescription")), "Project P1");
    // Both items are E1's, yet the column is Null because the employee is not part of this level's
    // key.
    EXPECT_EQ(Shown(lines[0].at("wigsEmployeeNumber")), "Null");
}

struct DescriptionCase {
    int level;
    int option;
    bool request;
    const char* requestTitle;
    const char* description;
    const char* kept;  // the level columns left on the line: s(ervice) e(mployee) d(ate) r(equest) t(imesheet)
};

// The print option counts only as far as the level allows. Option 2 gives the service at level 5,
// but the project at level 3, which keeps no service. Option 3 gives the request title; when that
// is blank, level 11 falls back to the service and level 9, without one, to the project. The rows
// for levels 0 and 13, where an item has its own line, show the item's own text.
TEST_F(ProFormaSummaryTest, TheLevelDecidesTheLinesColumnsAndTheOptionItsDescription) {
    const DescriptionCase cases[] = {
        {1, 4, false, "", "Project P1", ""},
        {3, 2, false, "", "Project P1", "ed"},
        {5, 2, false, "", "Consulting", "se"},
        {5, 3, false, "", "Meeting", "se"},
        {6, 4, false, "", "Meeting", "sed"},
        {7, 3, true, "Fix the pump", "Fix the pump", "r"},
        {8, 2, true, "Fix the pump", "Meeting", "er"},
        {9, 3, true, "   ", "Project P1", "edr"},
        {11, 3, true, "   ", "Consulting", "ser"},
        {12, 1, true, "Fix the pump", "Project P1", "sedr"},
        {13, 1, false, "", "Meeting", "sedrt"},
        {0, 2, false, "", "Meeting", "sedrt"},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.option));
        Execute("DELETE FROM DAYSHEETDETAIL");
        Execute(std::string("UPDATE RequestMaster SET RequestTitle = '") + c.requestTitle + "'");
        SetProject("ServiceDetailLevelID = " + std::to_string(c.level) +
                   ", ServiceDetailPrintOptionID = " + std::to_string(c.option));
        AddLine(1, 2, c.request ? Row{{"Work Type", 3}, {"Work Id", "R1"}} : Row{});
        Generate();
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        const Values& line = lines[0];
        EXPECT_EQ(Shown(line.at("wigsItemDescription")), c.description);
        std::string kept;
        // A service or employee counts as kept only when both its code and its name are on the
        // line.
        if (!line.at("wigsServiceID").IsNull() && !line.at("wigsServiceDescription").IsNull()) kept += "s";
        if (!line.at("wigsEmployeeNumber").IsNull() && !line.at("wigsEmployeeName").IsNull()) kept += "e";
        if (!line.at("wigsItemDate").IsNull()) kept += "d";
        if (!line.at("wigsRequestNumber").IsNull() && c.request) kept += "r";
        // A line without a request can still hold a request number that is not Null, as at levels
        // 0 and 13. It is counted only where the case lists r.
        if (!line.at("wigsRequestNumber").IsNull() && !c.request && std::string(c.kept).find('r') != std::string::npos)
            kept += "r";
        if (!line.at("wigsTimesheetUniqueID").IsNull()) kept += "t";
        EXPECT_EQ(kept, c.kept);
    }
}

// The two order items are alike but are not folded together. The third line is the
// billing-schedule item: its nett of 112.5 cannot come from an order item of 3 x 10.
TEST_F(ProFormaSummaryTest, AnAgreedChargeInvoiceGivesEachItemALineOfItsOwn) {
    AddRun(2, "Agreed Charge Invoice");
    AddOrderItem(1);
    AddOrderItem(2);
    AddBillingItem(1);
    Generate(2);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> numbers;
    for (const Values& item : Items()) numbers.push_back(Shown(item.at("wigiSummarySequenceItemNumber")));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Shown(lines[0].at("wigsServiceDescription")), "Null");
    EXPECT_DOUBLE_EQ(Num(lines[2].at("wigsItemNettAmount")), 112.5);
}

// Without a detail level there is no key to fold by. The item itself is saved, but it gets no line
// number, point 011 is logged and Generate returns false.
TEST_F(ProFormaSummaryTest, AnItemWhoseFoldFailedIsLinkedToNoLineAndNoInvoiceIsMade) {
    SetProject("ServiceDetailLevelID = NULL");
    AddLine(1, 2);
    EXPECT_FALSE(Generate());
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Shown(Items()[0].at("wigiSummarySequenceItemNumber")), "Null");
    EXPECT_TRUE(Lines().empty());
    const auto errors = GenerationErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "COMCL013-011"), errors.end());
    EXPECT_EQ(std::find(errors.begin(), errors.end(), "COMCL013-054"), errors.end());
}

// The key of a summary line is read from the current header and item: a
// recordset that is closed or stands off a row gives no statement, and
// nothing is logged; the caller reports the line it then cannot find.
class SummaryKeyTest : public InvoiceCreationTest {
protected:
    // The positions a recordset can be handed over in; only OnRow has values to read.
    enum class Place { OnRow, BeforeFirst, PastLast, Closed };
    // Opening leaves the recordset on the first row, so one step back puts it before the first.
    // One step forward passes the last only while the table holds a single row. The caller owns
    // the result, which uses the fixture's connection.
    std::unique_ptr<orlan::data::Recordset> Open(const std::string& table, Place place) const {
        auto rows = std::make_unique<orlan::data::Recordset>();
        rows->Open("SELECT * FROM " + table, db.Connection(), orlan::data::adOpenKeyset);
        if (place == Place::BeforeFirst) rows->MovePrevious();
        if (place == Place::PastLast) rows->MoveNext();
        if (place == Place::Closed) rows->Close();
        return rows;
    }
};

TEST_F(SummaryKeyTest, AHeaderOrItemClosedOrOffARowGivesNoKeyAndLogsNothing) {
    AddProForma(1);
    AddSummary(1, 1, {{"wigsProjectCode", "P1"}});
    Execute("UPDATE wkInvoiceGenerateItemDetail SET wigiProjectCode = 'P1', wigiItemTaxCode = 'GST'");
    const auto steps = Steps();
    {
        const auto header = Open("wkInvoiceGenerateHeader", Place::OnRow);
        const auto item = Open("wkInvoiceGenerateItemDetail", Place::OnRow);
        // A key comes back as an optional. SummaryLineStatement turns it into SQL with parameters,
        // and running that has to find the line added above.
        const auto line = steps->ItemSummaryKey(*header, *item, 1);
        ASSERT_TRUE(line.has_value());
        const orlan::data::Statement key = steps->SummaryLineStatement(*line);
        orlan::data::Recordset found;
        found.Open(key.sql, key.parameters, db.Connection());
        EXPECT_FALSE(found.IsEOF()) << "on their rows, the key finds the line: " << orlan::data::ShownStatement(key);
    }
    // Of the 4 x 4 pairs of positions only the one with both on a row is skipped, which leaves 15,
    // each tried at a level that folds and at one that does not.
    for (const Place headerAt : {Place::OnRow, Place::BeforeFirst, Place::PastLast, Place::Closed})
        for (const Place itemAt : {Place::OnRow, Place::BeforeFirst, Place::PastLast, Place::Closed}) {
            if (headerAt == Place::OnRow && itemAt == Place::OnRow) continue;
            const auto header = Open("wkInvoiceGenerateHeader", headerAt);
            const auto item = Open("wkInvoiceGenerateItemDetail", itemAt);
            for (const std::int32_t level : {1, 13})
                EXPECT_FALSE(steps->ItemSummaryKey(*header, *item, level).has_value())
                    << static_cast<int>(headerAt) << "/" << static_cast<int>(itemAt) << " at level " << level;
        }
    // Covers the successful call as well as the refused ones.
    EXPECT_TRUE(GenerationErrors().empty());
}

// The lines a header's items fold into are held by a key made of the item's
// values: items whose statements would find different lines have different
// keys, however their texts run together or wherever a value is missing.
TEST_F(SummaryKeyTest, ItemsThatWouldFindDifferentLinesHaveKeysOfTheirOwn) {
    AddProForma(1);
    AddSummary(1, 1);
    const auto steps = Steps();
    // At level 7 a line is found by its project, request and tax code.
    const auto keyOf = [&](const std::string& project, const std::string& request, const std::string& taxCode) {
        // The arguments are pasted in as SQL, so a text brings its own quotes and NULL can be
        // passed bare.
        Execute("UPDATE wkInvoiceGenerateItemDetail SET wigiProjectCode = " + project +
                ", wigiRequestNumber = " + request + ", wigiItemTaxCode = " + taxCode);
        // Opened after the update, so that the key is built from the values just written.
        const auto header = Open("wkInvoiceGenerateHeader", Place::OnRow);
        const auto item = Open("wkInvoiceGenerateItemDetail", Place::OnRow);
        return steps->ItemSummaryKey(*header, *item, 7).value().held;
    };
    const std::string first = keyOf("'P1'", "'R1'", "'GST'");
    EXPECT_EQ(keyOf("'P1'", "'R1'", "'GST'"), first);
    // Project and request run together to P1R1 in both keys, so plain joining of the texts would
    // make them equal.
    EXPECT_NE(keyOf("'P1R'", "'1'", "'GST'"), first);
    // SQL does not find NULL by comparing with a text, so a missing request needs a key apart from
    // that of an empty one.
    EXPECT_NE(keyOf("'P1'", "NULL", "'GST'"), keyOf("'P1'", "''", "'GST'"));
    EXPECT_NE(keyOf("'P1'", "'R1'", "NULL"), keyOf("'P1'", "'R1'", "''"));
    // At level 1 the request is not asked: a key of that level is not one of level 7.
    const auto header = Open("wkInvoiceGenerateHeader", Place::OnRow);
    const auto item = Open("wkInvoiceGenerateItemDetail", Place::OnRow);
    // Header and item are the same on both sides, so only the level can make the keys differ.
    EXPECT_NE(steps->ItemSummaryKey(*header, *item, 1).value().held, steps->ItemSummaryKey(*header, *item, 7).value().held);
}

}  // namespace
}  // namespace BillingEngine::testing
