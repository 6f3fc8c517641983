#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Value.h"

namespace CycleCloser::testing {

using Row = orlan::testkit::TestRow;

inline orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// Stages of the charge process that AddPostingMasters adds (id = sequence).
inline constexpr int kUnpostedStage = 55;  // not posted
inline constexpr int kPostedStage = 60;    // posted
inline constexpr int kInvoicedStage = 70;
inline constexpr int kCompletedStage = 99;

// Company 1 of a firm whose default calendar ("NORMAL") has calendar-month
// periods named by the calendar year: 2023 period 12, and 2024 periods 01
// to 12, each with its texts ("February 2024", "Feb 24"). A second type,
// "THIRTEEN", has 13 periods in 2024. Weeks end on Sunday; WEEKENDDAYS
// covers December 2023 to the first week of 2025. The company's period
// rows: 2023/12 and 2024/01 closed, 2024/02 and 2024/03 open, every step
// flag of the open ones closed. The class is initialised on the test's
// connection for company 1.
class PeriodEndTest : public orlan::testkit::ComponentTest {
protected:
    explicit PeriodEndTest(
        orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory);

    long Count(const std::string& sql) const { return orlan::CLng(Scalar(sql)); }
    // The first column of the first row as a number, 0 for Null (a sum over no rows).
    double Number(const std::string& sql) const;
    // The query's rows as text, "a|b|c;" a row with the columns named, Null as "".
    std::string RowsText(const std::string& sql, std::initializer_list<const char*> columns) const;

    // A period row of the company; every step flag closed, nothing posted, open.
    void AddPeriodRow(const std::string& year, const std::string& period, const Row& changes = {}) const;
    // Every step of the period finished and posted, the adjustments closed.
    void FinishPeriod(const std::string& year, const std::string& period) const;
    void ClosePeriod(const std::string& year, const std::string& period) const;
    void AddCalendarPeriod(const std::string& type, int year, int period, orlan::Date start, orlan::Date end) const;
    // A timesheet day row of the company's employee on the charge process, at the stage of the sequence.
    void AddTimesheetDay(orlan::Date day, int stageSequence, bool posted = true) const;
    void AddWeekControl(orlan::Date weekEnd, const orlan::Variant& timesheetOpen,
                        const orlan::Variant& approvalsOpen) const;
    void AddInvoice(const std::string& number, orlan::Date date, const orlan::Variant& status) const;
    void AddCreditorInvoice(const std::string& number, orlan::Date date, const orlan::Variant& status) const;
    void AddInvoiceRun(int run, const orlan::Variant& generateDate, bool locked) const;

    // The masters of posting: the charge process's stages (55 not posted;
    // 60, 70 and 99 posted), customer C1 "Acme", projects P1 (company 1) and
    // P2 (company 2) with category, profit centre and line of business,
    // service CONS, employees E1 and E2 of company 1.
    void AddPostingMasters() const;
    // A billable, costed "TM" line of E1 on P1 for quote Q1 and order PO1, at
    // the posted stage 60 (7.5 hours at 100, cost 40); changes replace columns.
    // Adds the timesheet's header when it has none.
    void AddPostingLine(orlan::Date day, const Row& changes = {}) const;

    // Makes the statements that read a column fail for a scope: the column
    // is renamed, and named back when the scope ends (the test database may
    // outlive the test).
    class MissingColumn {
    public:
        MissingColumn(const PeriodEndTest& test, std::string table, std::string column);
        ~MissingColumn();
        MissingColumn(const MissingColumn&) = delete;
        MissingColumn& operator=(const MissingColumn&) = delete;

    private:
        const PeriodEndTest& test_;
        std::string table_;
        std::string column_;
    };

    // The message boxes shown, as "text|icon".
    std::vector<std::string> Shown() const;

    // Whether a step of the period may run: year, period, and whether to show why not.
    using PeriodCheck = bool (clsPeriodEndProcessing::*)(const std::string&, const std::string&, bool);
    // The check refuses after the set-up, shown and not shown, each time in a
    // transaction undone after it, and shows the text in a critical box only
    // when asked to.
    void ExpectRefusedShownOrNot(const std::string& name, PeriodCheck check, const std::string& period,
                                 const std::function<void()>& setUp, const std::string& text);

    // Hands the class a progress bar and plays the front-end that sets the
    // cancel flag, once, while the bar shows that key (an invoice number).
    void CancelWhileShowing(const std::string& key);

    std::unique_ptr<clsPeriodEndProcessing> owner = std::make_unique<clsPeriodEndProcessing>();
    clsPeriodEndProcessing& periodEnd = *owner;

private:
    std::shared_ptr<void> cancelling_;
};

// A read column as text ("" for Null), and as an amount.
inline std::string Text(const orlan::testkit::ReadRow& row, const char* column) {
    const orlan::Variant& value = row.at(column);
    return value.IsNull() ? std::string() : orlan::CStr(value);
}
inline double Amount(const orlan::testkit::ReadRow& row, const char* column) { return orlan::CDbl(row.at(column)); }

// The icons a box shows, as Shown() writes them.
inline constexpr const char* kCritical = "critical";
inline constexpr const char* kInformation = "information";

}  // namespace CycleCloser::testing
