#include <gtest/gtest.h>

#include "EntryFixture.h"

namespace HoursCapture::testing {
namespace {

class EntryLoadTest : public EntryTest {};

TEST_F(EntryLoadTest, ANewWeekLoadsNoLineAndClearsOnlyTheLogonsTimesheetRows) {
    AddGridLine(1, {{1, 8}});  // left from an earlier load
    AddGridLine(2, {{1, 8}}, {{"wkieTimeOrForecastID", 2}});
    AddGridLine(3, {{1, 8}}, {{"wkieSystemPID", 99}});
    EXPECT_FALSE(Load());
    EXPECT_EQ(entry.pHighestWorkfileItemNumber(), 0);
    EXPECT_EQ(Count("wkTimesheetEntry"), 2);
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieTimeOrForecastID = 2"), 1);
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieSystemPID = 99"), 1);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EntryLoadTest, AnExistingWeekLoadsOneRowPerLineWithItsDaysInTheirColumns) {
    AddDay(1, 1, 105, {{"Notes", "kick-off"}, {"HoursRemaining", 12.5}});
    AddDay(1, 2, 111, {{"Hours", 4.0}});
    AddDay(4, 5, 150,
           {{"Project Code", "P2"},
            {"ServiceID", "~~~~~~~~"},
            {"Billable", false},
            {"CustomerQuoteNumber", Variant::Null()},
            {"Work Type", "1"},
            {"Work Id", "42"}});
    Insert("SCO", {{"CompanyID", 1}, {"SCO Id", 42}, {"Short Description of Change", "Faster login"}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(entry.pHighestWorkfileItemNumber(), 4);
    const std::vector<Values> rows = WorkRows();
    ASSERT_EQ(rows.size(), 2u);

    const Values& first = rows[0];
    EXPECT_EQ(orlan::CStr(first.at("ProjectTitle")), "Project One");
    EXPECT_EQ(orlan::CStr(first.at("CustomerName")), "Cleo Corp");
    EXPECT_EQ(orlan::CStr(first.at("ServiceDescription")), "Consulting");
    EXPECT_EQ(orlan::CStr(first.at("ServiceItemDescription")), "Senior rate");
    EXPECT_EQ(orlan::CStr(first.at("TimeEntryIncrement")), "0.25");
    EXPECT_DOUBLE_EQ(orlan::CDbl(first.at("TotalHours")), 12);
    EXPECT_DOUBLE_EQ(orlan::CDbl(first.at("Date1Hours")), 8);
    EXPECT_DOUBLE_EQ(orlan::CDbl(first.at("Date2Hours")), 4);
    EXPECT_EQ(orlan::CStr(first.at("Notes1")), "kick-off");
    EXPECT_DOUBLE_EQ(orlan::CDbl(first.at("HoursRemaining1")), 12.5);
    EXPECT_TRUE(first.at("HoursRemaining2").IsNull());
    EXPECT_TRUE(orlan::CBool(first.at("TAPChargeStageIsDraft1")));
    EXPECT_FALSE(orlan::CBool(first.at("TAPChargeStageIsSystem1")));
    EXPECT_FALSE(orlan::CBool(first.at("TAPChargeStageIsDraft2")));
    EXPECT_EQ(orlan::CStr(first.at("TAPStageApproverName2")), "Sam Super");
    EXPECT_EQ(orlan::CStr(first.at("InvoiceRunDetails1")), "0|");
    EXPECT_EQ(orlan::CStr(first.at("InvoiceDetails1")), "|0|");
    EXPECT_EQ(orlan::CStr(first.at("DebtorAccrualDetails1")), "|||0||0");
    EXPECT_FALSE(orlan::CBool(first.at("IsRecordCopied")));
    EXPECT_FALSE(orlan::CBool(first.at("wkieIsRecordNew")));

    const Values& second = rows[1];
    EXPECT_EQ(orlan::CLng(second.at("Item Number")), 4);
    EXPECT_EQ(orlan::CStr(second.at("Project Code")), "P2");
    EXPECT_EQ(orlan::CStr(second.at("TimeEntryIncrement")), "0.5");
    EXPECT_TRUE(second.at("ServiceID").IsNull());  // the no-service marker
    EXPECT_EQ(orlan::CStr(second.at("WorkTypeDescription")), "Change");
    EXPECT_EQ(orlan::CStr(second.at("WorkIdTitle")), "Faster login");
    EXPECT_TRUE(orlan::CBool(second.at("TAPChargeStageIsSystem5")));
    EXPECT_EQ(orlan::CStr(second.at("CustomerQuoteNumber5")), "");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EntryLoadTest, ALineOnDaysOneAndThreeLeavesTheOtherDaysEmpty) {
    AddDay(2, 1, 105, {{"OverrideRate", Variant::Null()}, {"OverrideRateTaxCode", Variant::Null()}});
    AddDay(2, 3, 105, {{"Hours", 2.5}, {"TimeFrom", orlan::TimeSerial(9, 0, 0)}});
    ASSERT_TRUE(Load());
    const std::vector<Values> rows = WorkRows();
    ASSERT_EQ(rows.size(), 1u);
    const Values& line = rows[0];
    EXPECT_DOUBLE_EQ(orlan::CDbl(line.at("TotalHours")), 10.5);
    EXPECT_DOUBLE_EQ(orlan::CDbl(line.at("OverrideRate1")), 0);
    EXPECT_EQ(orlan::CStr(line.at("OverrideRateTaxCode1")), "");
    for (int d : {2, 4, 5, 6, 7}) {
        const std::string n = std::to_string(d);
        SCOPED_TRACE("day " + n);
        EXPECT_DOUBLE_EQ(orlan::CDbl(line.at("Date" + n + "Hours")), 0);
        EXPECT_FALSE(orlan::CBool(line.at("Billable" + n)));
        EXPECT_FALSE(orlan::CBool(line.at("TAPChargeStageIsDraft" + n)));
        EXPECT_EQ(orlan::CLng(line.at("TAPChargeStageID" + n)), 0);
        EXPECT_EQ(orlan::CStr(line.at("Notes" + n)), "");
        EXPECT_EQ(orlan::CDate(line.at("TimeFrom" + n)), orlan::Date());
        EXPECT_TRUE(line.at("HoursRemaining" + n).IsNull());
    }
}

TEST_F(EntryLoadTest, ALineChangingProjectStaysOneRowAndDaysOffTheWeekAddNothing) {
    AddDay(1, 1);
    AddDay(1, 2, 105, {{"Project Code", "P2"}});
    AddDay(2, 1, 105, {{"Todays Date", orlan::Date(Jan(8).Serial() + 0.5)}});  // carries a time of day
    ASSERT_TRUE(Load());
    const std::vector<Values> rows = WorkRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(orlan::CStr(rows[0].at("Project Code")), "P1");
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("TotalHours")), 16);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[1].at("TotalHours")), 0);
}

TEST_F(EntryLoadTest, LinkedToTheReviewItLoadsOnlyTheLinesTheReviewLetsChange) {
    AddDay(1, 1, 111);
    AddDay(2, 2, 111);
    AddGridLine(9, {{1, 1}});
    auto review = [&](int item, bool maintain) {
        Insert("wkTimesheetApprovalDetail", {{"wktdSystemUserID", "tester"},
                                             {"wktdSystemPID", 4242},
                                             {"wktdWeekEndDate", kWeek},
                                             {"wktdEmployeeNumber", "E1"},
                                             {"wktdItemNumber", item},
                                             {"wktdTodaysDate", DayOf(kWeek, item)},
                                             {"wktdMaintain", maintain}});
    };
    review(1, false);
    review(2, false);
    EXPECT_FALSE(Load(kWeek, true));  // "()": no line selected
    EXPECT_TRUE(WorkRows().empty());

    Execute("UPDATE wkTimesheetApprovalDetail SET wktdMaintain = 1 WHERE wktdItemNumber = 2");
    ASSERT_TRUE(Load(kWeek, true));
    const std::vector<Values> rows = WorkRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(orlan::CLng(rows[0].at("Item Number")), 2);
}

TEST_F(EntryLoadTest, AnEmployeeNumberWithAQuoteFindsItsRows) {
    Insert("EMPLOYEE", {{"Employee Number", "O'Neil"}, {"CompanyID", 1}});
    AddDay(1, 1, 105, {{"Employee Number", "O'Neil"}});
    EXPECT_TRUE(entry.pBuildTimesheetEntryWorkfile("O'Neil", kWeek, DaysOf(kWeek), false));
    EXPECT_EQ(WorkRows().size(), 1u);
}

TEST_F(EntryLoadTest, AShortDateArrayOrANullHourEndsTheLoadAsAFailure) {
    AddDay(1, 1);
    EXPECT_FALSE(entry.pBuildTimesheetEntryWorkfile("E1", kWeek, {Jan(8), Jan(9)}, false));
    AddDay(2, 1, 105, {{"Hours", Variant::Null()}});
    EXPECT_FALSE(Load());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL005-B01", "COMCL005-B01"}));
    EXPECT_EQ(WorkRows().size(), 1u);  // the line before the failure stays
}

// ---- The row fillers

TEST_F(EntryLoadTest, WorkTitlesComeFromChangeRecordsAndRequestsAndAreEmptyWithoutOne) {
    Insert("RequestMaster", {{"CompanyID", 1}, {"RequestNumber", "R'1"}, {"RequestTitle", "Quoted request"}});
    Insert("SCO", {{"CompanyID", 2}, {"SCO Id", 42}, {"Short Description of Change", "Other company's"}});
    const std::tuple<int, Variant, Variant, const char*> cases[] = {
        {1, "3", "R'1", "Quoted request"},
        {2, "1", "42", ""},  // the change record is another company's
        {3, "3", "R2", ""},  // no such request
        {4, "2", "42", ""},  // a work type without titles
        {5, Variant::Null(), "42", ""},
        {6, "1", Variant::Null(), ""},
    };
    for (const auto& [item, type, id, title] : cases) AddDay(item, 1, 105, {{"Work Type", type}, {"Work Id", id}});
    ASSERT_TRUE(Load());
    const std::vector<Values> rows = WorkRows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(orlan::CStr(rows[i].at("WorkIdTitle")), std::get<3>(cases[i])) << "line " << i + 1;
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EntryLoadTest, TheTimeIncrementIsEmptyForAProjectWithoutOne) {
    EXPECT_EQ(entry.pGetProjectTimeIncrement("P2"), "0.5");
    Execute("UPDATE PROJECT SET TimeEntryIncrementsID = 77 WHERE \"Project Code\" = 'P1'");
    EXPECT_EQ(entry.pGetProjectTimeIncrement("P1"), "");
    EXPECT_EQ(entry.pGetProjectTimeIncrement("NOPE"), "");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EntryLoadTest, TheHighestItemNumberIsTheHighestLoadedWhateverTheOrder) {
    AddDay(9, 1);
    AddDay(5, 2);
    ASSERT_TRUE(Load());
    EXPECT_EQ(entry.pHighestWorkfileItemNumber(), 9);
    EXPECT_EQ(WorkRows().size(), 2u);
}

TEST_F(EntryLoadTest, PackedFactsUseOneFormWhateverTheUsersSettings) {
    const orlan::ScopedValueSettings american({orlan::DateOrder::MonthDayYear, '/', ':'});
    AddDay(1, 1, 150,
           {{"InvoiceRunID", 17},
            {"InvoiceRunType", "TM Service Invoice"},
            {"InvoiceNumber", "INV1"},
            {"InvoiceItemNumber", 3},
            {"InvoiceItemAmount", 150.5},
            {"DebtorAccrualReference", "ACC1"},
            {"DebtorAccrualFinancialYear", "2024"},
            {"DebtorAccrualFinancialPeriod", "07"},
            {"DebtorAccrualItemNumber", 2},
            {"DebtorAccrualRevenueAmount", 1234.5678},
            {"DebtorAccrualDateCreated", orlan::Date(Jan(31).Serial() + 0.75)}});
    ASSERT_TRUE(Load());
    const Values line = WorkRows().at(0);
    EXPECT_EQ(orlan::CStr(line.at("InvoiceRunDetails1")), "17|TM Service Invoice");
    EXPECT_EQ(orlan::CStr(line.at("InvoiceDetails1")), "INV1|3|150.5");
    EXPECT_EQ(orlan::CStr(line.at("DebtorAccrualDetails1")), "ACC1|2024|07|2|1234.5678|2024-01-31 18:00:00");
    EXPECT_EQ(orlan::CStr(line.at("CreditorAccrualDetails1")), "|||0||0");
}

TEST_F(EntryLoadTest, TheGridTableHoldsItsLineColumnsAndSevenOfEachDayFamilyWithTheirDefaults) {
    Insert("wkTimesheetEntry", {{"wkieSystemUserID", "tester"},
                                {"wkieSystemPID", 4242},
                                {"wkieTimeOrForecastID", 1},
                                {"Week End Date", kWeek},
                                {"Employee Number", "E1"},
                                {"Item Number", 1}});
    const Values row = WorkRows().at(0);
    EXPECT_EQ(row.size(), 29u + 7 + 36 * 7);
    for (const char* zero : {"OverrideRate7", "OverrideRateIncludingTax1", "TXCOverrideBillableRate3",
                             "TXCOverrideBillableRateIncludingTax5", "OverrideRateTaxPercent2"})
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at(zero)), 0) << zero;
    EXPECT_FALSE(orlan::CBool(row.at("SelectedForInvoiceGeneration4")));
    EXPECT_FALSE(orlan::CBool(row.at("HoursPostedToSales6")));
    EXPECT_TRUE(row.at("HoursRemaining1").IsNull());
    EXPECT_TRUE(row.at("DefaultBillableRate1").IsNull());
}

TEST_F(EntryLoadTest, EachLoadClearsEveryWeekTheLogonsGridHeldAndNoOtherLogonsRows) {
    const orlan::Date later = Jan(21);
    AddGridLine(9, {{1, 8}}, {}, later);  // left by an earlier run of the logon
    AddGridLine(2, {{1, 8}}, {{"wkieSystemPID", 99}});
    AddDay(5, 3, 111, {}, kLastWeek);
    EXPECT_TRUE(Load(kLastWeek));
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieSystemPID <> 99"), 1);
    // The grid's own lines, a week appended to, and a week saved.
    AddGridLine(1, {{1, 8}}, {}, kLastWeek);
    ASSERT_TRUE(entry.pAppendToTimesheetEntryWorkfile("E1", later, kLastWeek, "Actual"));
    AddGridLine(4, {{2, 8}});
    Save();
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieSystemPID <> 99"), 4);

    EXPECT_FALSE(Load(Jan(28)));
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieSystemPID <> 99"), 0);
    EXPECT_EQ(Count("wkTimesheetEntry"), 1);
}

TEST_F(EntryLoadTest, ClearingRemovesOnlyTheLogonsTimesheetRows) {
    AddGridLine(1, {{1, 8}});
    AddGridLine(2, {{1, 8}}, {{"wkieTimeOrForecastID", 2}});
    AddGridLine(3, {{1, 8}}, {{"wkieSystemUserID", "someone"}});
    entry.pClearTimsheetEntryWorkfile();
    EXPECT_EQ(Count("wkTimesheetEntry"), 2);
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieSystemUserID = 'tester'"), 1);
}

}  // namespace
}  // namespace HoursCapture::testing
