#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HoursCapture/GridLineValues.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace HoursCapture {

// The weekly forecast grid of one employee: loads the employee-week's
// forecast day rows (ForecastTimesheetDetail) into the logon's forecast rows
// of wkTimesheetEntry (one row per line, seven columns per day value), adds a
// copy of another forecast week or of an actual timesheet week, checks first
// whether such a copy may run, and saves the week's rows back into the header
// and the day rows in one transaction, each day priced in the project's and
// the transaction's currency.
//
// A save writes only the logon's forecast rows of the employee-week it is
// given, on that week's calendar days; it fails whole, reported, when any
// step fails (an exchange rate that is not found included).
class clsForecastEntry {
public:
    clsForecastEntry();
    // The terminate step: closes the class's recordsets and releases its approval object.
    ~clsForecastEntry();
    clsForecastEntry(const clsForecastEntry&) = delete;
    clsForecastEntry& operator=(const clsForecastEntry&) = delete;

    // Takes the caller's connection (or opens the component's), stores the
    // context, loads the company's and its currency's details and makes the
    // class's approval object. Reports nothing itself.
    void pInitializeForecastEntry(const OrlanShared::CallerContext& context);
    // The highest item number among the lines loaded or copied since.
    long pHighestWorkfileItemNumber() const { return mlngHighestItemNumber; }
    // Fills the logon's forecast rows with the employee-week, one row per
    // line. vdteDateArray: the week's seven calendar days; other dates are
    // refused. False when no day row was read or the load failed.
    bool pBuildForecastEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                     const std::vector<orlan::Date>& vdteDateArray, bool vbooLinkedToFilter);
    // The project's time-entry increment; "" when it has none.
    std::string pGetProjectTimeIncrement(const std::string& strProjectCode);
    // Whether the week's actual (forecast) time may be copied into the target
    // week: no negative hours (actual only), every project company's target
    // week open for forecasts and every project taking forecasts. A refusal,
    // or a check that could not be made, is False with its reason in
    // rstrReturnMessage.
    bool pCheckCanCopyFROMActual(const std::string& vstrEmployeeNumber, orlan::Date vdatCopyToWeekEndDate,
                                 orlan::Date vdatCopyFromWeekEndDate, std::string& rstrReturnMessage);
    bool pCheckCanCopyFROMForecast(const std::string& vstrEmployeeNumber, orlan::Date vdatCopyToWeekEndDate,
                                   orlan::Date vdatCopyFromWeekEndDate, std::string& rstrReturnMessage);
    // Appends every line of the source week ("Actual" or "Forecast") as a new
    // line of the target week, numbered after its highest line, each day on
    // the same weekday, without rates.
    bool pAppendToForecastEntryWorkfile(const std::string& strEmployeeNumber, orlan::Date datAppendToWeekEndDate,
                                        orlan::Date datAppendFromWeekEndDate,
                                        const std::string& strAppendFromActualOrForecast);
    // Writes the employee-week's forecast rows back: the header, every day
    // with hours written and priced, every day without deleted, then the
    // lines the front-end deleted ("week end|employee|item" entries of this
    // employee-week, ended by an "Empty" entry), all in one transaction; the
    // header goes afterwards when the week has no line left. False, reported,
    // when the transaction failed (nothing saved); a header that could not go
    // after the commit is reported and the answer stays True.
    bool pSaveForecastEntryWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdatWeekEndDate,
                                    std::vector<orlan::Date>& vdteDateArray, const std::string& vstrWeeklyNotes,
                                    std::vector<std::string>& vstrDeletedForecastsArray);
    // Deletes the logon's forecast rows; raises what the delete raises.
    void pClearForecastEntryWorkfile();

    // The number of day families the line buffer holds (as the work table's description has them).
    static constexpr std::size_t kDayFamilies = 37;

private:
    using RecordsetPtr = orlan::data::RecordsetPtr;
    using Recordset = orlan::data::Recordset;
    using Variant = orlan::Variant;
    using DaySlots = std::array<std::array<Variant, 7>, kDayFamilies>;

    using LineValues = grids::LineValues;
    using CurrencyDetails = grids::CurrencyDetails;

    // One day of a forecast row as the save hands it to the writers.
    using DayValues = grids::DayEntry;

    // ---- The class as a whole (frame.cpp)
    void BuildDateArray(orlan::Date weekEndDate);
    void ClearArrays();
    static std::string Point(const std::string& step);
    // Runs the body in a transaction that is committed even after a failure,
    // which is reported under the point; closes the source and work-table
    // recordsets. The body's answer, False after a failure.
    bool WriteRowsTogether(const std::string& point, const char* text, const std::function<bool()>& body);
    // Undoes the transaction when one stands; a failure to is reported.
    void RollBack(const std::string& point, const char* text);
    // Reports the error in flight under the point with the usual message.
    void ReportFailure(const std::string& point, const char* text);
    void CloseRecordset(RecordsetPtr& recordset);
    clsTimesheetApproval& Approval();
    orlan::data::Connection& Database();

    // ---- Loading a week (load.cpp)
    bool LoadWeek(const std::string& employeeNumber, orlan::Date weekEndDate, const std::vector<orlan::Date>& dates);
    void SaveKeyFields();
    bool CheckChangeInKey(long itemNumber, const std::string& projectCode);
    // The project's charge process from the source row and its first stage; raises.
    void FollowChargeProcess(const std::string& projectCode);
    void LoadProjectRecordset(const std::string& projectCode);
    // Day slot d from the source row; the rate values only when loading.
    void FillDay(std::size_t d, bool withRates);
    // Gathers the source rows into lines, each handed to the builder; raises.
    void GatherLines(orlan::Date weekEndDate, bool copying, long copyCompanyID);

    // ---- Lines in the work table (lines.cpp)
    void AddWorkfileRecord(orlan::Date weekEndDate);
    void AppendWorkfileRecord(orlan::Date weekEndDate);
    void WriteWorkfileRow(orlan::Date weekEndDate, long itemNumber, bool copied);
    std::string GetWorkIdTitle(const Variant& workType, const Variant& workId, long companyID);

    // ---- Saving the week (save.cpp). These raise.
    void SaveForecastHeader(const std::string& employeeNumber, orlan::Date weekEndDate, const std::string& notes);
    // Answers whether the grid held a line of the week.
    bool SaveForecastDetails(const std::string& employeeNumber, orlan::Date weekEndDate);
    orlan::data::Statement ForecastDetailDayWhere(orlan::Date todaysDate);
    DayValues ReadDay(int day);
    void DeleteRemovedForecastLines(const std::string& employeeNumber, orlan::Date weekEndDate,
                                    const std::vector<std::string>& deletedLines);
    // After the commit: deletes the week's header when the grid held no line
    // of it; a failure is reported.
    void UpdateForecastHeaderRecord(const std::string& employeeNumber, orlan::Date weekEndDate, bool linesLeft);
    // Undoes the save's transaction and reports the error in flight under the current step.
    void FailSave();

    // ---- Writing a priced day row (dayrow.cpp). These raise.
    // Into the week's day rows held in the source recordset, kept until the save writes them together.
    void AddForecastDetail(const DayValues& day, orlan::Date todaysDate);
    // The day row the source recordset stands on.
    void UpdateForecastDetail(const DayValues& day);
    void SetDayRowColumns(const DayValues& day, orlan::Date billingDay);
    bool SetForecastDetailPrices(Recordset& row, const DayValues& day);
    std::int16_t CurrencyDigits(CurrencyDetails& details, const Variant& currencyCode);
    // Sets the side's currency rate; raises, naming the day, when none is found.
    void SetCurrencyRate(Recordset& row, const char* side, const char* baseCurrencyColumn);

    // ---- Copying and its checks (copy.cpp, checks.cpp)
    long GetHighestForecastItemNumber(orlan::Date weekEndDate, const std::string& employeeNumber);
    bool CheckCanCopy(bool fromActual, const std::string& employeeNumber, orlan::Date toWeekEndDate,
                      orlan::Date fromWeekEndDate, std::string& returnMessage);
    bool CheckForecastWeekOpen(long companyID, orlan::Date weekEndDate);
    bool CheckProjectForecastAllowed(const std::string& projectCode);
    long GetEmployeeWeekCompanyID(const std::string& employeeNumber, orlan::Date weekEndDate);

    RecordsetPtr mrstWorkfile;
    RecordsetPtr mrstSource;
    RecordsetPtr mrstProject;
    RecordsetPtr mrstWorkTitle;
    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;
    std::unique_ptr<clsTimesheetApproval> mobjApproval;
    std::array<orlan::Date, 7> mdteDateArray{};
    DaySlots mDay;
    LineValues mLine;
    long mlngHighestItemNumber = 0;
    std::string mstrCurrentStep;
    long mlngProjectChargeProcessID = 0;
    long mlngProjectFirstStageID = 0;
    CurrencyDetails mProjectCurrency;
    CurrencyDetails mQuoteCurrency;
    CurrencyDetails mOrderCurrency;
    // The company currency's digits, for a day row without a currency code.
    std::int16_t mintCompanyCurrencyDigits = 2;
    // What a save tells of the company look-up that failed at initialise (its
    // error point, FailureWatch::StopText); empty when both were read.
    std::string mstrCompanyLookUpFailure;
};

}  // namespace HoursCapture
