// The current-period procedures, called as the posting steps call them.
#include <gmock/gmock.h>

#include "CycleCloser/CycleCloser.h"
#include "OrlanShared/modCalendarHandling.h"
#include "PeriodEndFixture.h"
#include "orlan/testkit/ScopedProcedureBody.h"

namespace CycleCloser::testing {
namespace {

using OrlanShared::modCalendarHandling::GetStartEndDatesForYearPeriodViaSP;
using OrlanShared::modCalendarHandling::SetupCurrentYearPeriodViaSP;

class CurrentPeriodProcedureTest : public PeriodEndTest {
protected:
    // "current year/period, periods, previous year/period", or "failed".
    std::string Setup(const std::string& year, const std::string& period) {
        // Each output starts as "?", which no caller of Setup expects, so an output the call never
        // wrote would show up in the joined string.
        std::string current = "?", number = "?", periods = "?", previous = "?", previousPeriod = "?";
        if (!SetupCurrentYearPeriodViaSP(ThisComponent(), year, period, 1, current, number, periods, previous,
                                         previousPeriod))
            return "failed";
        return current + "/" + number + " " + periods + " " + previous + "/" + previousPeriod;
    }
    // The logon's recorded period, or "none".
    std::string Recorded() const {
        // The row is matched on both the user and the process ID held in context, so a row of
        // another session of the same user is not mistaken for this one.
        const auto rows = orlan::testkit::ReadRows(
            db.Connection(),
            "SELECT wkcpCompanyID, wkcpFinancialYear, wkcpFinancialPeriod FROM wkCurrentFinancialPeriod "
            "WHERE wkcpSystemUserID = '" + context.vstrSystemUserID + "' AND wkcpSystemPID = " +
                std::to_string(context.vlngPID));
        if (rows.empty()) return "none";
        const auto& row = rows.front();
        return orlan::CStr(row.at("wkcpCompanyID")) + ":" + orlan::CStr(row.at("wkcpFinancialYear")) + "/" +
               orlan::CStr(row.at("wkcpFinancialPeriod"));
    }
};

TEST_F(CurrentPeriodProcedureTest, TheCurrentPeriodIsAnsweredAndRecordedForTheLogon) {
    // Blank year and period ask for whichever period is current. The fixture's data has 2024/01
    // closed, so that is 2024/02.
    EXPECT_EQ(Setup("", ""), "2024/02 12 2024/01");
    EXPECT_EQ(Recorded(), "1:2024/02");
}

TEST_F(CurrentPeriodProcedureTest, ThePeriodBeforeTheFirstIsTheLastOfTheYearBefore) {
    // With its closed date cleared, 2024/01 is the earliest open period and becomes current. The
    // period before it has to cross into 2023 and take that year's last number, 12, not count down
    // to 00.
    Execute("UPDATE FinancialPeriodProcessing SET PeriodClosedDate = NULL WHERE FinancialYear = '2024'");
    EXPECT_EQ(Setup("", ""), "2024/01 12 2023/12");
}

TEST_F(CurrentPeriodProcedureTest, ANamedPeriodThatIsNotTheCurrentOneIsAnsweredAsUndetermined) {
    struct Case {
        const char* year;
        const char* period;
        const char* answer;
    };
    // An undetermined period is still a successful call: the years come back empty and the numbers
    // as "00", which Setup joins to "/00 00 /00" and not to "failed". The order matters too: the
    // first case leaves a record for the logon, so "none" after the second shows that a refusal
    // also removes an earlier record.
    for (const Case& c : {Case{"2024", "02", "2024/02 12 2024/01"},  // the current period
                          Case{"2024", "01", "/00 00 /00"},          // closed
                          Case{"2024", "03", "/00 00 /00"},          // still to come
                          Case{"2031", "01", "/00 00 /00"},          // unknown
                          Case{"2024", "2", "/00 00 /00"}}) {        // not as the calendar writes it
        EXPECT_EQ(Setup(c.year, c.period), c.answer) << c.year << "/" << c.period;
        // A refused period leaves nothing for the rollback to act on.
        EXPECT_EQ(Recorded(), std::string(c.answer).front() == '2' ? "1:2024/02" : "none") << c.period;
    }
}

TEST_F(CurrentPeriodProcedureTest, ACompanyWithoutAnOpenPeriodHasNoCurrentPeriod) {
    // The update has no WHERE, so every period of every year is closed. That state and an empty
    // table, tried next, have to give the same undetermined answer.
    Execute("UPDATE FinancialPeriodProcessing SET PeriodClosedDate = '2024-04-03'");
    EXPECT_EQ(Setup("", ""), "/00 00 /00");
    Execute("DELETE FROM FinancialPeriodProcessing");
    EXPECT_EQ(Setup("", ""), "/00 00 /00");
}

TEST_F(CurrentPeriodProcedureTest, APeriodsDatesComeFromTheDefaultCalendar) {
    orlan::Date start, end;
    // February 2024 brings in the leap day: the end date has to be the 29th, so a fixed 28 days
    // would fail.
    ASSERT_TRUE(GetStartEndDatesForYearPeriodViaSP(ThisComponent(), "2024", "02", start, end));
    EXPECT_EQ(start, D(2024, 2, 1));
    EXPECT_EQ(end, D(2024, 2, 29));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CurrentPeriodProcedureTest, APeriodTheCalendarLacksIsAFailureThatKeepsTheDates) {
    // The dates hold recognisable values before the call, so that an overwrite by the failed call
    // would be seen.
    orlan::Date start = D(2000, 1, 1), end = D(2000, 1, 2);
    EXPECT_FALSE(GetStartEndDatesForYearPeriodViaSP(ThisComponent(), "2031", "01", start, end));
    EXPECT_EQ(start, D(2000, 1, 1));
    EXPECT_EQ(end, D(2000, 1, 2));
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMMD013-SP02");
    EXPECT_THAT(log[0].description,
                ::testing::StartsWith("COMMD013-SP02:- Error Executing "
                                      "'spORLAN_SYSMD059_GetStartEndDatesForYearPeriod' Stored Procedure.\r\n\r\n"));
}

TEST_F(CurrentPeriodProcedureTest, ANullOutputFailsTheCallAndLeavesTheOutputsFromItOn) {
    orlan::testkit::ScopedProcedureBody body("spORLAN_SYSMD059_SetupCurrentYearPeriod",
                                             [](orlan::data::ProcedureContext& call) {
                                                 call.Argument("@strCurrentYear") = orlan::Variant("2024");
                                                 call.Argument("@strCurrentPeriod") = orlan::Variant("02");
                                                 // The null sits third of five with good values on
                                                 // both sides, which tells a copy that stops at it
                                                 // from one that skips it and carries on.
                                                 call.Argument("@strPeriodsInYear") = orlan::Variant::Null();
                                                 call.Argument("@strPreviousYear") = orlan::Variant("2024");
                                                 call.Argument("@strPreviousPeriod") = orlan::Variant("01");
                                             });
    std::string year = "?", period = "?", periods = "?", previousYear = "?", previousPeriod = "?";
    EXPECT_FALSE(SetupCurrentYearPeriodViaSP(ThisComponent(), "", "", 1, year, period, periods, previousYear,
                                             previousPeriod));
    // Outputs are filled in order: "2024" and "02" arrive before the null, and the last three keep
    // their "?". A False answer can therefore leave a mix of new and old values in the caller's
    // variables.
    EXPECT_EQ(year + period + periods + previousYear + previousPeriod, "202402???");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMMD013-SP01"});
}

}  // namespace
}  // namespace CycleCloser::testing
