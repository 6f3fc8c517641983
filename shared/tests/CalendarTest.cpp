#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modCalendarHandling.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/testkit/StatementFailure.h"

namespace OrlanShared {
namespace {

using namespace modCalendarHandling;
using testing::D;

class CalendarTest : public testing::FinanceTest {
protected:
    void AddType(const std::string& type, const orlan::Variant& isDefault) {
        Insert("FinancialCalendarTypes", {{"CalendarType", type}, {"DefaultTypeFlag", isDefault}});
    }
    void AddPeriod(const std::string& type, const orlan::Variant& year, const orlan::Variant& period,
                   const orlan::Variant& start, const orlan::Variant& end) {
        Insert("FinancialCalendar", {{"CalendarType", type},
                                     {"FinancialYear", year},
                                     {"FinancialPeriod", period},
                                     {"StartDate", start},
                                     {"EndDate", end}});
    }
    // A week of seven days ending on the date.
    void AddWeek(orlan::Date weekEnd) {
        for (int day = 6; day >= 0; --day)
            Insert("WEEKENDDAYS", {{"Days", orlan::Date(weekEnd.Serial() - day)}, {"Week End Date", weekEnd}});
    }
    // July and August 2019 in NORMAL, and a fiscal calendar whose period 01 is July.
    void AddTwoCalendars() {
        AddType("NORMAL", true);
        AddType("FISCAL", false);
        AddPeriod("NORMAL", "2019", "07", D(2019, 7, 1), D(2019, 7, 31));
        AddPeriod("NORMAL", "2019", "08", D(2019, 8, 1), D(2019, 8, 31));
        AddPeriod("FISCAL", "2020", "01", D(2019, 7, 1), D(2019, 7, 31));
    }
};

struct DefaultTypeCase {
    std::vector<std::pair<std::string, orlan::Variant>> types;
    std::string expected;
};

TEST_F(CalendarTest, TheDefaultTypeIsTheFlaggedOneOrNormal) {
    const DefaultTypeCase cases[] = {
        {{}, "NORMAL"},
        {{{"FISCAL", false}, {"WEEKLY", orlan::Variant::Null()}}, "NORMAL"},
        {{{"FISCAL", true}, {"NORMAL", false}}, "FISCAL"},
    };
    for (const auto& c : cases) {
        Execute("DELETE FROM FinancialCalendarTypes");
        for (const auto& [type, flag] : c.types) AddType(type, flag);
        EXPECT_EQ(GetDefaultFinancialCalendarType(component), c.expected);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

struct YearPeriodCase {
    std::string type;
    orlan::Date date;
    bool found;
    std::string year;
    std::string period;
};

TEST_F(CalendarTest, APeriodCoversItsStartAndEndDayAndADateOutsideEveryPeriodIsNotFound) {
    AddTwoCalendars();
    AddType("O'BRIEN", false);
    AddPeriod("O'BRIEN", "2030", "12", D(2019, 7, 1), D(2019, 7, 31));
    const orlan::Date lateOnTheLastDay(D(2019, 7, 31).Serial() + 0.75);
    const YearPeriodCase cases[] = {
        {"NORMAL", D(2019, 7, 1), true, "2019", "07"},
        {"NORMAL", D(2019, 7, 31), true, "2019", "07"},
        {"NORMAL", lateOnTheLastDay, true, "2019", "07"},
        {"NORMAL", D(2019, 8, 1), true, "2019", "08"},
        {"FISCAL", D(2019, 7, 15), true, "2020", "01"},
        {"O'BRIEN", D(2019, 7, 15), true, "2030", "12"},
        {"NORMAL", D(2019, 6, 30), false, "kept", "kept"},
        {"NORMAL", D(2019, 9, 1), false, "kept", "kept"},
        {"FISCAL", D(2019, 8, 1), false, "kept", "kept"},
        {"NONE", D(2019, 7, 15), false, "kept", "kept"},
    };
    for (const auto& c : cases) {
        std::string year = "kept", period = "kept";
        EXPECT_EQ(GetFinancialYearAndPeriod(component, c.type, c.date, year, period), c.found)
            << c.type << " " << orlan::IsoDate(c.date);
        EXPECT_EQ(year, c.year) << c.type << " " << orlan::IsoDate(c.date);
        EXPECT_EQ(period, c.period) << c.type << " " << orlan::IsoDate(c.date);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarTest, TheDefaultTypeLookUpsAnswerTrueForADateOffTheCalendar) {
    AddTwoCalendars();
    const YearPeriodCase cases[] = {
        {"", D(2019, 7, 1), true, "2019", "07"},
        {"", D(2019, 8, 31), true, "2019", "08"},
        {"", D(2019, 6, 30), true, "", ""},
        {"", D(2019, 9, 1), true, "", ""},
    };
    for (const auto& c : cases) {
        std::string year, period;
        EXPECT_EQ(GetFinancialYearPeriodFromDate(component, c.date, year, period), c.found) << orlan::IsoDate(c.date);
        EXPECT_EQ(year, c.year) << orlan::IsoDate(c.date);
        EXPECT_EQ(period, c.period) << orlan::IsoDate(c.date);
    }
    // Another default type is asked for afresh on every call.
    Execute("UPDATE FinancialCalendarTypes SET DefaultTypeFlag = 1 - DefaultTypeFlag");
    std::string year, period;
    EXPECT_TRUE(GetFinancialYearPeriodFromDate(component, D(2019, 7, 20), year, period));
    EXPECT_EQ(year + "/" + period, "2020/01");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarTest, AnEmptyYearOrPeriodIsReportedByOneLookUpAndQuietlyRefusedByTheOther) {
    AddType("NORMAL", true);
    AddPeriod("NORMAL", orlan::Variant::Null(), "01", D(2019, 1, 1), D(2019, 1, 31));
    AddPeriod("NORMAL", "2019", orlan::Variant::Null(), D(2019, 2, 1), D(2019, 2, 28));
    for (const orlan::Date date : {D(2019, 1, 15), D(2019, 2, 15)}) {
        std::string year = "kept", period = "kept";
        EXPECT_FALSE(GetFinancialYearPeriodFromDate(component, date, year, period));
        EXPECT_EQ(year + period, "keptkept");
    }
    EXPECT_TRUE(ErrorLog().empty());

    std::string year = "kept", period = "kept";
    EXPECT_FALSE(GetFinancialYearAndPeriod(component, "NORMAL", D(2019, 2, 15), year, period));
    EXPECT_EQ(year + period, "keptkept");
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMMD013-002");
    EXPECT_EQ(ErrorLog()[0].description.rfind("COMMD013-002:- Financial Calendar Check Error.\r\n", 0), 0u);
    EXPECT_NE(ErrorLog()[0].detail.find("FROM FinancialCalendar"), std::string::npos);
}

TEST_F(CalendarTest, PeriodStartAndEndDatesUnderBothNames) {
    AddTwoCalendars();
    AddPeriod("NORMAL", "2019", "09", orlan::Variant::Null(), D(2019, 9, 30));
    AddPeriod("NORMAL", "2019", "10", D(2019, 10, 1), orlan::Variant::Null());
    using LookUp = bool (*)(Component&, const std::string&, const std::string&, orlan::Date&, orlan::Date&);
    const std::pair<LookUp, const char*> lookUps[] = {{GetFinancialPeriodStartEndDates, "COMMD013-005"},
                                                      {GetFinancialPeriodDates, "COMMD013-007"}};
    const orlan::Date kept = D(1999, 1, 1);
    for (const auto& [lookUp, failurePoint] : lookUps) {
        struct Case {
            const char* period;
            bool answer;
            orlan::Date start, end;
        } const cases[] = {
            {"08", true, D(2019, 8, 1), D(2019, 8, 31)},
            {"13", true, kept, kept},   // no such period
            {"09", false, kept, kept},  // no start date
            {"10", false, kept, kept},  // an end date that cannot be read: a failure
        };
        for (const auto& c : cases) {
            orlan::Date start = kept, end = kept;
            EXPECT_EQ(lookUp(component, "2019", c.period, start, end), c.answer) << failurePoint << " " << c.period;
            EXPECT_EQ(start, c.start) << failurePoint << " " << c.period;
            EXPECT_EQ(end, c.end) << failurePoint << " " << c.period;
        }
        ASSERT_FALSE(ErrorLog().empty());
        EXPECT_EQ(ErrorLog().back().point, failurePoint);
    }
    EXPECT_EQ(ErrorLog().size(), 2u);
}

TEST_F(CalendarTest, WeekEndDatesAndTheFirstAndLastDayOfAWeek) {
    const orlan::Date weekEnd = D(2019, 7, 7);
    AddWeek(weekEnd);
    Insert("WEEKENDDAYS", {{"Days", D(2019, 7, 8)}, {"Week End Date", orlan::Variant::Null()}});
    Insert("WEEKENDDAYS", {{"Days", D(2019, 7, 20)}, {"Week End Date", D(2019, 7, 21)}});
    const orlan::Date kept = D(1999, 1, 1);

    struct DayCase {
        orlan::Date day;
        bool answer;
        orlan::Date weekEnd;
    } const days[] = {
        {D(2019, 7, 1), true, weekEnd},
        {D(2019, 7, 7), true, weekEnd},
        {orlan::Date(D(2019, 7, 3).Serial() + 0.5), true, weekEnd},
        {D(2019, 7, 9), true, kept},    // no row: untouched
        {D(2019, 7, 8), false, kept},   // a row with no week end date
    };
    for (const auto& c : days) {
        orlan::Date found = kept;
        EXPECT_EQ(GetWeekEndDateFromDate(component, c.day, found), c.answer) << orlan::IsoDate(c.day);
        EXPECT_EQ(found, c.weekEnd) << orlan::IsoDate(c.day);
    }

    struct WeekCase {
        orlan::Date weekEnd;
        orlan::Date first, last;
    } const weeks[] = {
        {weekEnd, D(2019, 7, 1), D(2019, 7, 7)},
        {D(2019, 7, 21), D(2019, 7, 20), D(2019, 7, 20)},
        {D(2019, 7, 28), kept, kept},
    };
    for (const auto& c : weeks) {
        orlan::Date first = kept, last = kept;
        EXPECT_TRUE(GetWeekEndDateStartEndDates(component, c.weekEnd, first, last)) << orlan::IsoDate(c.weekEnd);
        EXPECT_EQ(first, c.first) << orlan::IsoDate(c.weekEnd);
        EXPECT_EQ(last, c.last) << orlan::IsoDate(c.weekEnd);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarTest, AStatementThatCannotRunIsReportedUnderEachLookUpsOwnPoint) {
    testing::EmptyDatabaseComponent empty(db);
    Component& broken = empty.component;
    std::string year, period;
    orlan::Date a, b;
    EXPECT_EQ(GetDefaultFinancialCalendarType(broken), "NORMAL");
    EXPECT_FALSE(GetFinancialYearAndPeriod(broken, "NORMAL", D(2019, 7, 1), year, period));
    EXPECT_FALSE(GetWeekEndDateFromDate(broken, D(2019, 7, 1), a));
    EXPECT_FALSE(GetWeekEndDateStartEndDates(broken, D(2019, 7, 7), a, b));
    EXPECT_FALSE(GetFinancialPeriodDates(broken, "2019", "07", a, b));
    // The default-type look-up inside reports its failure, and the look-up in the default type fails with it,
    // asking nothing in a type it does not know to be the default.
    EXPECT_FALSE(GetFinancialYearPeriodFromDate(broken, D(2019, 7, 1), year, period));
    const std::vector<std::string> expected = {"COMMD013-001", "COMMD013-002", "COMMD013-004", "COMMD013-006",
                                               "COMMD013-001", "COMMD013-001"};
    std::vector<std::string> points;
    for (const auto& row : empty.ErrorLog()) points.push_back(row.point);
    EXPECT_EQ(points, expected);
    EXPECT_EQ(empty.ErrorLog()[3].description.rfind("COMMD013-006:- Get Start/End Dates for Week End Date.\r\n", 0), 0u);
}

TEST_F(CalendarTest, TheDefaultFlagIsWrittenAsTheDatabaseTypesBooleanLiteral) {
    // The empty database refuses the statement, and the logged detail shows it.
    for (const auto& [dbType, literal] : {std::pair{kSqlServer, "DefaultTypeFlag = 1 "},
                                          std::pair{kMsAccess, "DefaultTypeFlag = True "}}) {
        testing::EmptyDatabaseComponent empty(db, dbType);
        EXPECT_EQ(GetDefaultFinancialCalendarType(empty.component), "NORMAL");
        ASSERT_EQ(empty.ErrorLog().size(), 1u) << dbType;
        EXPECT_EQ(empty.ErrorLog()[0].point, "COMMD013-001");
        EXPECT_NE(empty.ErrorLog()[0].detail.find(literal), std::string::npos) << empty.ErrorLog()[0].detail;
    }
}

TEST_F(CalendarTest, ARunKeepsWhatTheCalendarAnsweredUntilItEnds) {
    AddTwoCalendars();
    AddWeek(D(2019, 7, 7));
    std::string year, period;
    orlan::Date weekEnd;
    auto periodOf = [&](orlan::Date day) {
        year.clear();
        period.clear();
        const bool answer = GetFinancialYearPeriodFromDate(component, day, year, period);
        return (answer ? "" : "false ") + year + "/" + period;
    };
    auto weekEndOf = [&](orlan::Date day) {
        weekEnd = orlan::Date();
        GetWeekEndDateFromDate(component, day, weekEnd);
        return orlan::IsoDate(weekEnd);
    };
    {
        CalendarAnswersKeptForRun kept(component);
        EXPECT_EQ(periodOf(D(2019, 7, 3)), "2019/07");
        EXPECT_EQ(periodOf(D(2019, 9, 3)), "/");  // no period covers it
        EXPECT_EQ(weekEndOf(D(2019, 7, 3)), "2019-07-07");
        // The calendar changes under the run, which goes on with what it was told, to the day.
        Execute("UPDATE FinancialCalendar SET FinancialPeriod = '99' WHERE CalendarType = 'NORMAL'");
        AddPeriod("NORMAL", "2019", "09", D(2019, 9, 1), D(2019, 9, 30));
        Execute("UPDATE WEEKENDDAYS SET \"Week End Date\" = '2019-07-14'");
        EXPECT_EQ(periodOf(orlan::Date(D(2019, 7, 3).Serial() + 0.75)), "2019/07");
        EXPECT_EQ(periodOf(D(2019, 9, 3)), "/");
        EXPECT_EQ(weekEndOf(D(2019, 7, 3)), "2019-07-07");
        // A day not asked about before is asked of the calendar as it stands.
        EXPECT_EQ(periodOf(D(2019, 7, 4)), "2019/99");
        {
            // A scope inside the run keeps to the run's answers.
            CalendarAnswersKeptForRun inner(component);
        }
        EXPECT_EQ(periodOf(D(2019, 7, 3)), "2019/07");
    }
    EXPECT_EQ(periodOf(D(2019, 7, 3)), "2019/99");
    EXPECT_EQ(periodOf(D(2019, 9, 3)), "2019/09");
    EXPECT_EQ(weekEndOf(D(2019, 7, 3)), "2019-07-14");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CalendarTest, ALookUpThatFailedIsAskedAgainInTheSameRun) {
    AddTwoCalendars();
    AddWeek(D(2019, 7, 7));
    CalendarAnswersKeptForRun kept(component);
    std::string year, period;
    orlan::Date weekEnd;
    // Every statement fails but those of the error log.
    struct AllButTheErrorLogFail : orlan::data::StatementWatcher {
        bool Allow(std::string_view sql) override { return sql.find("OrlanErrorLog") != std::string_view::npos; }
    };
    component.connection->SetStatementWatcher(std::make_shared<AllButTheErrorLogFail>());
    EXPECT_FALSE(GetFinancialYearPeriodFromDate(component, D(2019, 7, 3), year, period));
    EXPECT_FALSE(GetWeekEndDateFromDate(component, D(2019, 7, 3), weekEnd));
    component.connection->SetStatementWatcher(nullptr);
    EXPECT_TRUE(GetFinancialYearPeriodFromDate(component, D(2019, 7, 3), year, period));
    EXPECT_TRUE(GetWeekEndDateFromDate(component, D(2019, 7, 3), weekEnd));
    EXPECT_EQ(period, "07");
    EXPECT_EQ(weekEnd, D(2019, 7, 7));
    // The default type failed too, and was asked again.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD013-001", "COMMD013-004"}));
}

// With the default type unread, "NORMAL" would answer in its place: the
// look-ups in the default type fail instead, and keep nothing for the run.
TEST_F(CalendarTest, ALookUpInTheDefaultTypeFailsWhenTheTypeCannotBeReadAndKeepsNothing) {
    AddTwoCalendars();
    Execute("UPDATE FinancialCalendarTypes SET DefaultTypeFlag = CASE WHEN CalendarType = 'FISCAL' THEN 1 ELSE 0 END");
    CalendarAnswersKeptForRun kept(component);
    std::string year, period;
    orlan::Date start, end;
    {
        orlan::testkit::ScopedFailingStatements failing(component.connection, "FinancialCalendarTypes");
        EXPECT_FALSE(GetFinancialYearPeriodFromDate(component, D(2019, 7, 3), year, period));
        EXPECT_FALSE(GetFinancialPeriodStartEndDates(component, "2019", "07", start, end));
        EXPECT_EQ(failing.Failed(), 2);
    }
    EXPECT_EQ(year + "/" + period, "/");
    EXPECT_TRUE(start.IsZero() && end.IsZero());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD013-001", "COMMD013-001"}));
    EXPECT_TRUE(GetFinancialYearPeriodFromDate(component, D(2019, 7, 3), year, period));
    EXPECT_EQ(year + "/" + period, "2020/01");
    EXPECT_TRUE(GetFinancialPeriodStartEndDates(component, "2019", "07", start, end));
    EXPECT_TRUE(start.IsZero());  // FISCAL has no 2019/07: NORMAL's was never kept for it
}

}  // namespace
}  // namespace OrlanShared
