#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HoursCapture/clsTimesheetEntry.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace HoursCapture::testing {

using Row = orlan::testkit::TestRow;
using Values = orlan::testkit::ReadRow;
using orlan::CBool;
using orlan::CDate;
using orlan::CDbl;
using orlan::CLng;
using orlan::CStr;
using orlan::Variant;

inline orlan::Date Jan(int day) { return orlan::DateSerial(2024, 1, day); }

// A look-up a save makes, failing.
struct LookUpCase {
    const char* fragment;  // of the look-up's statement
    const char* point;     // the look-up's own report
    long occurrence = 0;   // the statement of that many that fails; 0: each
};
// The look-ups of a save of the week whose days need every one
// (EntryTest::AddWhatEveryLookUpOfASaveReads), the exchange rate's aside.
extern const std::vector<LookUpCase> kSaveLookUps;
// The weeks of January 2024 run Monday to Sunday; the tests' week ends on the 14th.
inline const orlan::Date kWeek = Jan(14);
inline const orlan::Date kLastWeek = Jan(7);
// A week end date outside the valid dates: 7 January of the year 1.
inline const orlan::Date kYearOne(static_cast<double>(orlan::DaysFromCivil(1, 1, 7)));
// Day n (1 to 7) of the week ending on the given Sunday.
inline orlan::Date DayOf(orlan::Date weekEnd, int n) { return orlan::Date(weekEnd.Serial() - 7 + n); }

// Company 1 (AUD, 2 digits) and company 2 (NZD); employee E1 of company 1
// answering to supervisor S1 (Sam Super); project manager PM1 (Pat Manager).
// Projects P1 and P2 of company 1 for customer C1 ("Cleo Corp"), P3 of
// company 2 for C2; all take actual time and follow charge process 1: draft
// 105 (5), supervisor 111 (11), project manager 112 (12), awaiting
// generation 150 (50), awaiting review 160 (60), completed 199 (99). Quote Q1
// (AUD, P1) charges consulting at 100 an hour plus 10 % tax. The calendar
// holds January 2024; the companies' weeks are open; E1 works for company 1.
class EntryTest : public orlan::testkit::ComponentTest {
protected:
    EntryTest();
    // A failed test shows the error log, which says why the class failed.
    void TearDown() override;

    long Count(const std::string& table, const std::string& where = "1 = 1") const;
    // Every error-log description, a line break after each.
    std::string ErrorDescriptions() const;
    // Rows as text, every column named, Null as "null".
    static std::string TextOf(const std::vector<Values>& rows);

    // Quote Q2 charges consulting in NZD, at 100 an hour (90 in the project's AUD) plus 10 % tax; an NZD
    // amount is 0.9 of its amount in AUD from the 1st of January on.
    void AddNzdQuote() const;
    // Q1's billing terms: monthly from the 1st of January; changes replace columns.
    void AddQuoteTerms(const Row& changes = {}) const;
    // What a week's three days need every look-up of a save for: day 1 on
    // Q1, billed at the end of its financial period; day 2 on Q2, charged in
    // NZD at 0.9 to the AUD; day 3 costed on company 2's purchase order PO1,
    // in NZD. The grid line's changes that make days 2 and 3 so follow.
    void AddWhatEveryLookUpOfASaveReads() const;
    static constexpr const char* kDaysNeedingEveryLookUp =
        "CustomerQuoteNumber2 = 'Q2', Costed3 = 1, SupplierPurchaseOrderNumber3 = 'PO1', ServiceCostBasis3 = 'TM'";
    // Runs the operation, the class initialised afresh first, with the case's
    // statements failing; checks it answered False with the look-up's report
    // and then its own under the step, naming the look-up. Initialises the
    // class afresh after.
    void ExpectFailsOnTheLookUp(const LookUpCase& c, const std::function<void()>& initialise,
                                const std::function<bool()>& operation, const std::string& step);

    // A saved day row of E1: 8 billable hours of consulting on P1 charged to
    // Q1, at the stage given.
    void AddDay(int item, int day, long stage = 105, const Row& changes = {}, orlan::Date week = kWeek) const;
    // A day row as stored.
    Values DayRow(int item, int day, orlan::Date week = kWeek) const;
    long DayRowCount(orlan::Date week = kWeek) const;

    // What a stored timesheet day and a stored forecast day both hold: 8
    // billable hours of E1's consulting on P1 charged to Q1 by time and materials.
    static Row StoredDay(int item, int day, orlan::Date week);
    // The day row of E1's week in the table (timesheet or forecast days), and how many the week has.
    Values DayRowOf(const std::string& table, int item, int day, orlan::Date week) const;
    long DayRowCountOf(const std::string& table, orlan::Date week) const;
    // A line of the grid (1 timesheet, 2 forecast) as the front-end adds it: hours on the days given (1 to 7), draft
    // at stage 105, every day value filled as the grid fills it.
    void AddWorkLine(long timeOrForecast, int item, const std::map<int, double>& hours, const Row& changes,
                     orlan::Date week) const;

    // The week's seven days, as the front-end hands them in.
    static std::vector<orlan::Date> DaysOf(orlan::Date weekEnd);
    bool Load(orlan::Date week = kWeek, bool linkedToFilter = false);
    // A line the front-end adds to the grid: hours on the days given (1 to
    // 7), draft at stage 105, every day value filled as the grid fills it.
    void AddGridLine(int item, const std::map<int, double>& hours, const Row& changes = {},
                     orlan::Date week = kWeek) const;
    void SetGrid(int item, const std::string& assignments) const;
    // The logon's work rows, ordered by item.
    std::vector<Values> WorkRows() const;
    bool Save(const std::vector<std::string>& deleted = {"Empty"}, const std::string& notes = "notes",
              orlan::Date week = kWeek);
    bool Post(orlan::Date week = kWeek);

    std::unique_ptr<clsTimesheetEntry> owner = std::make_unique<clsTimesheetEntry>();
    clsTimesheetEntry& entry = *owner;
};

}  // namespace HoursCapture::testing
