#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HoursCapture/GridLineValues.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/data/OpenTogether.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace OrlanShared {
class FailureWatch;
}
#include "orlan/value/Variant.h"

namespace HoursCapture {

// The weekly timesheet grid of one employee: loads the employee-week's day
// rows (DAYSHEETDETAIL) into the logon's work rows (wkTimesheetEntry, one row
// per line with seven columns per day value), appends a copy of another week
// of actual or forecast time, saves the work rows back into the header and
// the day rows in one transaction (each day row priced), saves remaining
// work, and submits the week's draft days to the next approval stage.
//
// A save, remaining-work save or submission is refused whole, with a message
// naming the employee and week, when the week's day rows changed since the
// logon loaded it (or last saved it); the user reloads. Day rows in an
// invoice run, invoiced, posted to sales or accrued are never changed or
// deleted by a save, and days that cannot be submitted stay draft; both are
// listed in pHeldBackDays. Whose week a user may edit is the front-end's check.
class clsTimesheetEntry {
public:
    clsTimesheetEntry();
    // The terminate step: closes the class's recordsets and releases its approval object.
    ~clsTimesheetEntry();
    clsTimesheetEntry(const clsTimesheetEntry&) = delete;
    clsTimesheetEntry& operator=(const clsTimesheetEntry&) = delete;

    // Takes the caller's connection (or opens the component's), stores the
    // context, loads the company's and its currency's details and makes the
    // class's approval object. Reports nothing itself.
    void pInitializeTimesheetEntry(const OrlanShared::CallerContext& context);
    // The highest item number among the lines loaded or copied since.
    long pHighestWorkfileItemNumber() const { return mlngHighestItemNumber; }
    // Fills the logon's work rows with the employee-week, one row per line;
    // with vbooLinkedToFilter only the lines the logon's approval review lets
    // change. vdteDateArray: the week's seven days in WEEKENDDAYS order.
    // False when no day row was read or the load failed.
    bool pBuildTimesheetEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                      const std::vector<orlan::Date>& vdteDateArray, bool vbooLinkedToFilter);
    // The project's time-entry increment; "" when it has none.
    std::string pGetProjectTimeIncrement(const std::string& strProjectCode);
    // The billing date the quote's terms give the day (the day itself when they give none).
    bool pDetermineTimesheetBillingDate(const std::string& vstrQuoteNumber, orlan::Date vdteServiceDate,
                                        orlan::Date& rdteBILLINGDate);
    // Whether the week's actual (forecast) time may be copied into the target
    // week: every project company's target week open and every project taking
    // actual time. A refusal is False with its reason in rstrReturnMessage.
    bool pCheckCanCopyFROMActual(const std::string& vstrEmployeeNumber, orlan::Date vdatCopyToWeekEndDate,
                                 orlan::Date vdatCopyFromWeekEndDate, std::string& rstrReturnMessage);
    bool pCheckCanCopyFROMForecast(const std::string& vstrEmployeeNumber, orlan::Date vdatCopyToWeekEndDate,
                                   orlan::Date vdatCopyFromWeekEndDate, std::string& rstrReturnMessage);
    // Appends every line of the source week ("Actual" or "Forecast") as a new
    // draft line of the target week, day by day on the same weekday.
    bool pAppendToTimesheetEntryWorkfile(const std::string& strEmployeeNumber, orlan::Date datAppendToWeekEndDate,
                                         orlan::Date datAppendFromWeekEndDate,
                                         const std::string& strAppendFromActualOrForecast);
    // Writes the employee-week's work rows back: the header, every day with
    // hours written and priced, every day without deleted, then the lines
    // the front-end deleted ("week end|employee|item" entries, ended by an
    // "Empty" entry), all in one transaction; the header goes afterwards when
    // the week has no line left. False, reported, when the transaction failed
    // (nothing saved); a header that could not go after the commit is
    // reported and the answer stays True.
    bool pSaveTimesheetEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                     std::vector<orlan::Date>& vdteDateArray, const std::string& vstrWeeklyNotes,
                                     std::vector<std::string>& vstrDeletedTimesheetsArray);
    // Writes the work rows' remaining work into their existing day rows.
    bool pSaveTimesheetRemainingWork(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                     std::vector<orlan::Date>& vdteDateArray);
    // Moves every draft day with hours to the next stage of its charge
    // process, priced afresh and its costing rate locked.
    bool pPostTimesheetEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                     std::vector<orlan::Date>& vdteDateArray);
    // Deletes the logon's timesheet work rows; raises what the delete raises.
    void pClearTimsheetEntryWorkfile();

    // The days the last save or submission left as they stood, each as
    // "employee, week ending, line, day: reason".
    const std::vector<std::string>& pHeldBackDays() const { return mstrHeldBackDays; }

    // The number of day families of a work row (hours and 36 others).
    static constexpr std::size_t kDayFamilies = 37;

private:
    using RecordsetPtr = orlan::data::RecordsetPtr;
    using Recordset = orlan::data::Recordset;
    using Variant = orlan::Variant;
    using DayArrays = std::array<std::array<Variant, 7>, kDayFamilies>;

    // The values of the line being assembled, from its first day row.
    struct LineKeyFields : grids::LineValues {
        std::string projectCurrencyCode;
    };
    using CurrencyDetails = grids::CurrencyDetails;

    // One day of a work row as the save reads it.
    struct GridDay;

    // ---- The class as a whole (frame.cpp)
    void BuildDateArray(orlan::Date weekEndDate);
    void ClearDayArrays();
    // Raises, naming the week, when the date array lacks one of its seven days.
    void RequireWholeWeek(orlan::Date weekEndDate) const;
    // "COMCL005" and the step.
    static std::string Point(const std::string& step);
    // Reports the error in flight under the point with the usual message.
    void ReportFailure(const std::string& point, const char* text);
    template <typename T, typename Body>
    T Trapped(const std::string& point, const char* text, T failure, Body&& body);
    // Undoes the call's transaction when one stands; a failure to is reported with the text.
    void RollBack(const char* text);
    // Inside the catch of an operation that failed in its transaction: closes
    // its recordsets, undoes the transaction and reports the error in flight
    // under the current step with the text.
    void FailTransaction(const char* text);
    // Raises, the current step then being the step given, when a company
    // look-up failed at initialise or a look-up failed since the watch began:
    // no day is priced or dated without their answers.
    void RequireLookUps(const OrlanShared::FailureWatch& lookUps, const char* step);
    void CloseRecordset(RecordsetPtr& recordset);
    // The week the grid now holds rows of, for the next clear.
    void HoldGridWeek(const std::string& employeeNumber, orlan::Date weekEndDate);
    // Deletes the logon's grid rows: those of the weeks it holds, or all of them.
    std::vector<orlan::data::Statement> GridClearStatements() const;
    // The approval object and the component's connection; raise when the class was not initialised.
    clsTimesheetApproval& Approval();
    orlan::data::Connection& Database();

    // ---- Loading a week (load.cpp)
    // The load itself; raises.
    bool LoadWeek(const std::string& employeeNumber, orlan::Date weekEndDate, const std::vector<orlan::Date>& dates,
                  bool linkedToFilter);
    void LoadProjectRecordset(const std::string& projectCode);
    void SaveLineKeyFields();
    bool CheckKeyChange(long itemNumber, const std::string& projectCode);
    // Index d of the day arrays from the day row the recordset stands on.
    void FillLoadedDay(std::size_t d, const std::string& employeeNumber);

    // ---- Filling work rows (fill.cpp)
    void AddWorkfileRow(orlan::Date weekEndDate);
    void AppendWorkfileRow(orlan::Date weekEndDate);
    void SetLineColumns(orlan::Date weekEndDate, long itemNumber, bool copied);
    std::string GetWorkIdTitle(const Variant& workType, const Variant& workId, long companyID);

    // ---- Copying a week (copy.cpp)
    bool CheckCanCopy(const char* sourceTable, const std::string& employeeNumber, orlan::Date toWeekEndDate,
                      orlan::Date fromWeekEndDate, std::string& returnMessage);
    bool IsCompanyWeekOpenForActual(long companyID, orlan::Date weekEndDate);
    bool IsActualTimeEntryAllowed(const std::string& projectCode);
    long GetEmployeeWeekCompanyID(const std::string& employeeNumber, orlan::Date weekEndDate);
    long GetHighestWorkfileItemNumber(orlan::Date weekEndDate, const std::string& employeeNumber);
    void FillCopiedDay(std::size_t d);

    // ---- The week's fingerprint (fingerprint.cpp)
    std::string DaysheetFingerprint(const std::string& employeeNumber, orlan::Date weekEndDate);
    // What the week's fingerprint is read by: its day rows in key order, or
    // on the server the fingerprint of their versions it works out itself.
    orlan::data::Statement DaysheetFingerprintQuery(const std::string& employeeNumber, orlan::Date weekEndDate);
    static std::string FingerprintOf(const orlan::data::QueryResult& answer);
    void RememberLoadedWeek(const std::string& employeeNumber, orlan::Date weekEndDate);
    // The statements that make the week of that fingerprint the one the logon loaded.
    std::vector<orlan::data::Statement> RememberWeekStatements(const std::string& employeeNumber,
                                                               orlan::Date weekEndDate, const std::string& fingerprint);
    // Takes the employee-week for the transaction and raises, naming it, when
    // its day rows are not as the logon loaded them; the recordsets the step
    // works on are opened, and the look-ups its run asks ahead asked, in the
    // same round trip.
    void TakeUnchangedWeek(const std::string& employeeNumber, orlan::Date weekEndDate,
                           const std::vector<orlan::data::RecordsetOpening>& openings = {},
                           orlan::data::AnswersKeptForRun* lookUps = nullptr);

    // ---- Saving the week (save.cpp, dayrow.cpp). These raise.
    // The employee-week's header, for the save to write.
    orlan::data::RecordsetOpening HeaderOpening(RecordsetPtr& header, const std::string& employeeNumber,
                                                orlan::Date weekEndDate);
    void SaveTimesheetHeader(Recordset& header, const std::string& employeeNumber, orlan::Date weekEndDate,
                             const std::string& notes);
    // Answers whether the grid held any line of the week.
    bool SaveTimesheetRows(const std::string& employeeNumber, orlan::Date weekEndDate);
    orlan::data::Statement GetDaysheetDayWhereClause(orlan::Date todaysDate);
    void DeleteTimesheetLines(const std::string& employeeNumber, orlan::Date weekEndDate,
                              const std::vector<std::string>& deletedLines);
    // After the commit: deletes the week's header when no line of it is left;
    // a failure is reported.
    void UpdateTimesheetHeader(const std::string& employeeNumber, orlan::Date weekEndDate);
    GridDay ReadGridDay(int day);
    // The employee-week's day rows into the day-row recordset, their changes
    // and additions kept until UpdateBatch writes them together, and the
    // logon's work rows of the week into the work-row recordset, locked as asked.
    std::vector<orlan::data::RecordsetOpening> WeekRowsOpenings(const std::string& employeeNumber,
                                                                orlan::Date weekEndDate,
                                                                orlan::data::LockTypeEnum workRowsLock);
    void AddDaysheetRow(const GridDay& day, orlan::Date todaysDate);
    void UpdateDaysheetRow(const GridDay& day);
    void SetDayRowColumns(const GridDay& day, orlan::Date billingDay, bool newRow);
    // Why the day row the recordset stands on may not change; "" when it may.
    static std::string ProtectionOf(Recordset& dayRow);
    // Whether writing the day would change the day row the recordset stands on.
    bool WouldChange(Recordset& dayRow, const GridDay& day);
    void HoldBack(const std::string& employeeNumber, orlan::Date weekEndDate, long itemNumber, orlan::Date todaysDate,
                  const std::string& reason);
    void ShowHeldBackDays();

    // ---- Pricing a day row (pricing.cpp). Raises.
    bool PriceDaysheetRow(Recordset& row, orlan::Currency overrideRate, orlan::Currency overrideRateIncludingTax,
                          const std::string& overrideRateTaxCode, double overrideRateTaxPercentage,
                          orlan::Currency txcOverrideRate, orlan::Currency txcOverrideRateIncludingTax);
    std::int16_t CurrencyDigits(CurrencyDetails& details, const Variant& currencyCode);
    long ChargeStageSequence(long processID, long stageID);

    // ---- Remaining work and submission (remaining.cpp, post.cpp). These raise.
    void SaveRemainingWorkToDaysheet(const std::string& employeeNumber, orlan::Date weekEndDate);
    // Whether any day moved.
    bool PostDraftDays(const std::string& employeeNumber, orlan::Date weekEndDate);
    enum class DayMove { Moved, NoDayRow, NoExchangeRate };
    // The day-row recordset holds the week's day rows; the day's is priced
    // and moved there, written with the others at the end of the week.
    DayMove RepriceAndAdvanceDay(long itemNumber, orlan::Date todaysDate, long nextStage);
    void StampTimesheetHeaderPosted(const std::string& employeeNumber, orlan::Date weekEndDate);
    // The logon's work rows of the employee-week, as the statement that selects them.
    orlan::data::Statement WorkRowsOf(const std::string& employeeNumber, orlan::Date weekEndDate,
                                      const std::string& columns = "*");

    // The look-ups the last save since the class was initialised asked: the
    // next save asks them ahead, together (orlan/data/KeptAnswers.h).
    std::vector<orlan::data::Statement> mSaveLookUps;
    RecordsetPtr mrstWorkfile;
    RecordsetPtr mrstDaysheet;
    RecordsetPtr mrstProject;
    RecordsetPtr mrstWorkTitle;
    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;
    std::unique_ptr<clsTimesheetApproval> mobjApproval;
    std::array<orlan::Date, 7> mdteDateArray{};
    DayArrays mDay;
    LineKeyFields mLine;
    long mlngHighestItemNumber = 0;
    std::string mstrCurrentStep;
    long mlngLineChargeProcessID = 0;
    long mlngLineFirstStageID = 0;
    CurrencyDetails mProjectCurrency;
    CurrencyDetails mQuoteCurrency;
    CurrencyDetails mOrderCurrency;
    // The company currency's digits, for a day row without a currency.
    std::int16_t mintCompanyCurrencyDigits = 2;
    // What a save or submission tells of the company look-up that failed at initialise (its error
    // point, FailureWatch::StopText); empty when both were read.
    std::string mstrCompanyLookUpFailure;
    std::vector<std::string> mstrHeldBackDays;
    // The employee-weeks whose rows the logon's grid may hold since the class
    // last cleared all of them; unknown (nullopt) until it has. A clear then
    // deletes those weeks only: on PostgreSQL, the logon's rows of every
    // earlier week leave dead index entries that a delete of all its rows
    // would read again at every week it builds.
    std::optional<std::vector<std::pair<orlan::Date, std::string>>> mGridWeeks;
};

}  // namespace HoursCapture
