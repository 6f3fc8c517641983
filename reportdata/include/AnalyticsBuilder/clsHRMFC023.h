#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "OrlanShared/RowInserts.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace orlan::data {
class Recordset;
}
namespace OrlanShared {
class PlanTimeUsage;
}
namespace HoursCapture {
class clsTimesheetApproval;
}
namespace CapacityPlanner {
class clsUtilisation;
struct EmployeeDayHours;
}

namespace AnalyticsBuilder {
namespace timesheetanalysis {
struct AnalysisCriteria;
struct DetailSection;
struct DayFigures;
struct WeekSectionRows;
struct SectionRow;
}

// The weekly resource timesheet analysis (COMCL052): for every employee and
// week of the criteria's period, rows of seven day columns and a total in
// wkTimesheetReport: available, forecast, planned and actual hours by line
// and by category, uncommitted hours, capacity and utilisation; then cut
// down to the employee weeks inside the chosen ranges. The front-end calls
// the section operations in the order they are declared; each returns True
// when it ran to its end and False after a failure (reported) or a cancel.
class clsHRMFC023 {
public:
    clsHRMFC023();
    // Releases the objects of other components and the statement executor;
    // the logon's rows stay for the report.
    ~clsHRMFC023();
    clsHRMFC023(const clsHRMFC023&) = delete;
    clsHRMFC023& operator=(const clsHRMFC023&) = delete;

    // Opens (or takes over) the component connection, keeps the context,
    // creates the timesheet approval, capacity and plan time objects and
    // deletes the logon's rows. The criteria row is read anew afterwards.
    void pInitializeHRMFC023(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar);

    void pSectionOptions_Availability(bool vbolSectAvail) { options_.sectAvail = vbolSectAvail; }
    void pSectionOptions_Forecast(bool vbolSectFcast) { options_.sectFcast = vbolSectFcast; }
    void pSectionOptions_Plan(bool vbolSectPlan) { options_.sectPlan = vbolSectPlan; }
    void pSectionOptions_Actual(bool vbolSectAct) { options_.sectAct = vbolSectAct; }
    void pDailySectionOption_Forecast(bool vbolDailyFcast) { options_.dailyFcast = vbolDailyFcast; }
    void pDailySectionOption_Actual(bool vbolDailyAct) { options_.dailyAct = vbolDailyAct; }
    void pSummarySectionOption_Forecast(bool vbolSumFcast) { options_.sumFcast = vbolSumFcast; }
    void pSummarySectionOption_Actual(bool vbolSumAct) { options_.sumAct = vbolSumAct; }
    // 1: only posted actual hours count.
    void pReportActualHours(std::int16_t vintReportActualHours) { options_.reportActualHours = vintReportActualHours; }
    void pPageBreakOnEmployee(bool value) { options_.pageBreakEmployee = value; }
    void pPageBreakOnEmployeeWeek(bool value) { options_.pageBreakEmployeeWeek = value; }
    void pGrandTotalForEmployee(bool value) { options_.grandTotalEmployee = value; }
    // The ranges are percentages as texts ("80" for 80 %).
    void pUncommittedFrom(const std::string& value) { options_.uncommittedFrom = value; }
    void pUncommittedTo(const std::string& value) { options_.uncommittedTo = value; }
    void pOvercommittedFrom(const std::string& value) { options_.overcommittedFrom = value; }
    void pOvercommittedTo(const std::string& value) { options_.overcommittedTo = value; }
    void pUtilisationFrom(const std::string& value) { options_.utilisationFrom = value; }
    void pUtilisationTo(const std::string& value) { options_.utilisationTo = value; }
    void pActualUtilisationFrom(const std::string& value) { options_.actualUtilisationFrom = value; }
    void pActualUtilisationTo(const std::string& value) { options_.actualUtilisationTo = value; }
    void pAllUncommitted(bool value) { options_.allUncommitted = value; }
    void pAllOvercommitted(bool value) { options_.allOvercommitted = value; }
    void pAllUtilisation(bool value) { options_.allUtilisation = value; }
    void pAllActualUtilisation(bool value) { options_.allActualUtilisation = value; }
    // Stops every running and later operation at its next test until set False.
    void pbooCancelProcessing(bool booCancelProcessing);

    bool pGenerateWorkfileAvailable();
    bool pGenerateWorkfileActual();
    bool pGenerateWorkfileForecast();
    bool pGenerateWorkfilePlanAssignments();
    bool pGenerateWorkfilePlan();
    bool pGenerateWorkfileTotals();
    bool pRestrictWorkfileRecords();
    bool pRestrictWorkfileRecordsZeroValues();

private:
    struct ReportOptions {
        bool sectAvail = false, sectFcast = false, sectPlan = false, sectAct = false;
        bool dailyFcast = false, dailyAct = false, sumFcast = false, sumAct = false;
        std::int16_t reportActualHours = 0;
        bool pageBreakEmployee = false, pageBreakEmployeeWeek = false, grandTotalEmployee = false;
        std::string uncommittedFrom, uncommittedTo, overcommittedFrom, overcommittedTo;
        std::string utilisationFrom, utilisationTo, actualUtilisationFrom, actualUtilisationTo;
        bool allUncommitted = false, allOvercommitted = false, allUtilisation = false, allActualUtilisation = false;
    };
    // Day d (1 to 7) of a week; index 0 is never used.
    using DayValues = std::array<double, 8>;
    // The line a detail section is gathering.
    struct DetailLine {
        orlan::Date weekEndDate;
        std::string employeeNumber;
        std::int32_t itemNumber = 0;
        std::string projectCode;
        orlan::Variant serviceID, serviceItemNumber, activity, workType, workId;
        std::string employeeName, projectTitle, customerName, customerCode, serviceDescription, workTypeDescription;
    };
    // The week figures of one employee week a total row may need.
    struct WeekTotals {
        double available = 0;
        double forecastBillableTM = 0, forecastBillableAgreedChg = 0, actualBillableTM = 0, actualBillableAgreedChg = 0;
        double forecastNonBillable = 0, forecastExcluded = 0, actualNonBillable = 0, actualExcluded = 0;
        double forecastCapacity = 0, actualCapacity = 0, forecastUtilisation = 0, actualUtilisation = 0;
    };

    // Frame.
    void LoadReportCriteria();
    void BuildSectionOptionsText();
    void LoadWeekDays(orlan::Date weekEndDate);
    // The week's seven days (the zero date where the calendar has fewer),
    // read once per operation; raises for a week of more than seven days.
    const std::array<orlan::Date, 8>& WeekDaysOf(orlan::Date weekEndDate);
    void ClearLineDayArrays();
    void ClearCategoryDayArrays();
    void InitialiseProgress(std::int32_t count);
    void IncrementProgress();
    void CreateTimesheetApproval();
    void CreateUtilisation();
    void CreateMSPPlanTime();
    void ClearTimesheetReportWorkfile();
    const timesheetanalysis::AnalysisCriteria& ReportCriteria();
    // The columns every row carries: the logon, the week, the employee, the
    // section and the report's options.
    void SetCommonColumns(OrlanShared::support::NamedRow& row, orlan::Date weekEndDate,
                          const std::string& employeeNumber, std::int32_t itemNumber, std::int16_t sectionID,
                          const std::string& sectionName) const;
    void SetDayColumns(OrlanShared::support::NamedRow& row, const DayValues& days, double total) const;
    // The pass's rows are kept and written many to a statement; a row the
    // table refuses is reported under the step and text it was added with,
    // and leaves out the rows added after it to the same group (not 0).
    void OpenWorkfile();
    void AddWorkRow(const OrlanShared::support::NamedRow& row, const char* step, std::string text,
                    bool logViolations = false, std::size_t group = 0);
    // Writes the rows kept: before the work table is read, and at the end of a pass.
    void WriteWorkRows();
    // False when the rows kept could not be written: the pass then fails.
    bool ReleaseWorkfile();
    // Reports the error in flight under the step.
    void ReportFailure(const char* step, const std::string& text, bool logViolations = false);
    // The selection's conditions shared by the sections (company, profit
    // centre, employee); the supplier condition is each section's own.
    std::vector<orlan::data::Statement> CompanyEmployeeConditions(const timesheetanalysis::AnalysisCriteria& criteria);
    std::string SupplierAnalysisCondition();

    // Available hours.
    bool GenerateAvailable();
    orlan::data::Statement BuildAvailableEmployeeSQL(const timesheetanalysis::AnalysisCriteria& criteria);
    orlan::data::Statement BuildAvailableWeeksSQL(const timesheetanalysis::AnalysisCriteria& criteria,
                                                  orlan::data::Recordset& employee);
    void LoadAvailableDayHours(orlan::Date weekEndDate, const std::string& employeeNumber);
    // The pass's employees, whose day figures are read for all of them when
    // a day first needs them.
    void StartDayFigures(std::vector<std::string> employees);
    // The capacity planner's figures of the employee's day (actual or
    // forecast); none when the read for the pass failed (it was reported).
    const CapacityPlanner::EmployeeDayHours* DayFiguresOf(bool forecast, const std::string& employeeNumber, orlan::Date day);
    void AddAvailableHoursRow(orlan::Date weekEndDate, const std::string& employeeNumber,
                              const std::string& employeeName);

    // Actual and forecast detail lines and their category rows: the lines
    // of the criteria in one week as "FROM ... WHERE ...", the week's value
    // left to the pass, which reads the weeks of the range's days one by
    // one and keeps the lines of its days.
    orlan::data::Statement BuildActualHoursSQL();
    orlan::data::Statement BuildForecastHoursSQL();
    bool GenerateDetailSection(const timesheetanalysis::DetailSection& section, const orlan::data::Statement& lines);
    void SetLineKey(orlan::data::Recordset& source);
    bool LineKeyChanged(orlan::data::Recordset& source) const;
    bool WeekKeyChanged(orlan::data::Recordset& source) const;
    void TakeDetailDay(orlan::data::Recordset& source);
    void AddDetailHoursRow(const timesheetanalysis::DetailSection& section);
    bool AddCategoryTotals(const char* sectionWord);
    bool AddCategoryRow(const char* sectionWord, int category);

    // Plan.
    bool GeneratePlan();
    void SetPlanLineKey(orlan::data::Recordset& plan);
    bool PlanLineKeyChanged(orlan::data::Recordset& plan) const;
    void AddPlanHoursRow();

    // Totals, capacity and utilisation.
    bool GenerateTotals();
    void DetermineProgressBarIncrements(orlan::data::Recordset& list);
    bool CalculateAvailability(orlan::Date weekEndDate, const std::string& employeeNumber);
    bool CalculateUncommitted(orlan::Date weekEndDate, const std::string& employeeNumber);
    static double UncommittedPercent(double available, double forecast);
    bool CalculateCapacity(orlan::Date weekEndDate, const std::string& employeeNumber, bool forecast);
    bool CalculateUtilisation(orlan::Date weekEndDate, const std::string& employeeNumber, bool forecast);
    // The week's rows of the sections, first written first.
    orlan::data::Statement SectionRowSQL(orlan::Date weekEndDate, const std::string& employeeNumber,
                                         const std::vector<std::int16_t>& sections, const std::string& columns) const;
    // The pass's rows of the sections the totals read, when every number is plain ASCII.
    void ReadWeekSectionRows(orlan::data::Recordset& list);
    // The employee week's rows of the sections (ids), first written first:
    // from the rows read for the pass, else from the table.
    std::vector<timesheetanalysis::SectionRow> SectionRows(orlan::Date weekEndDate, const std::string& employeeNumber,
                                                           const std::vector<std::int16_t>& sections);
    bool AddTotalsToWorkfile(orlan::Date weekEndDate, const std::string& employeeNumber, const DayValues& days,
                             double total, std::int16_t sectionID, const std::string& sectionName);

    // Range restriction.
    bool RestrictRecords(bool zeroValues);
    bool RemoveListedRecords();

    std::string mstrCallingObjectID;
    std::unique_ptr<HoursCapture::clsTimesheetApproval> mobjTimesheetApproval;
    std::unique_ptr<CapacityPlanner::clsUtilisation> mobjUtilisation;
    std::unique_ptr<OrlanShared::PlanTimeUsage> mobjMSPPlanTime;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    ReportOptions options_;
    bool mbooCancelProcessing = false;

    bool mbolCriteriaLoaded = false;
    // None when the logon has no criteria row for the object.
    std::unique_ptr<timesheetanalysis::AnalysisCriteria> criteria_;
    std::unique_ptr<timesheetanalysis::DayFigures> dayFigures_;
    // None when the totals pass reads its rows week by week from the table.
    std::unique_ptr<timesheetanalysis::WeekSectionRows> weekRows_;
    std::string mstrSectionOptionsText, mstrSummaryOptionsText, mstrDailyOptionsText;
    // The statement in hand, shown with its values when it fails.
    orlan::data::Statement mStatement;
    struct WorkRowReport {
        const char* step;
        std::string text;
        bool logViolations;
    };
    std::unique_ptr<OrlanShared::support::RowInserts> workRows_;
    std::vector<WorkRowReport> workRowReports_;  // by the number of the row added
    std::size_t categoryWeeks_ = 0;               // the group of an employee week's category rows

    std::array<orlan::Date, 8> mdteWeekDays{};
    // The week mdteWeekDays was read for within the running operation.
    std::optional<orlan::Date> loadedWeekEnd_;
    DayValues mdblAvailableDayHours{};
    // The days of each week as the available pass read them, by the week's serial.
    std::map<double, std::vector<orlan::Date>> weekDayLists_;
    // The Available row of the employee week the totals pass is on; index 0 its total.
    DayValues availableWeekDays_{};
    DayValues mdblDayHours{};
    std::array<bool, 8> mbooDayBillable{};
    std::array<std::string, 8> mstrDayServiceChargeBasis{};
    std::array<bool, 8> mbooDayExcludeFromCapacity{};
    // Billable TM, billable agreed charge, non-billable, excluded from capacity.
    std::array<DayValues, 4> categoryHours_{};

    DetailLine line_;
    orlan::Date mdteCategoryWeekEndDate;
    std::string mstrCategoryEmployeeNumber;
    WeekTotals totals_;
    std::vector<std::pair<orlan::Date, std::string>> mstrRemoveKeys;
};

}  // namespace AnalyticsBuilder
