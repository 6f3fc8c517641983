// `orlan report utilisation` and `orlan report weekly-hours`: the utilisation
// work files of the logon, built and printed.
#include "UtilisationReports.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "../ExitCodes.h"
#include "../TerminalProgressBar.h"
#include "AnalyticsBuilder/clsHRMFC030.h"
#include "AnalyticsBuilder/clsHRMFC031.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kUtilisationObject = "HRMFC030";
constexpr const char* kWeeklyHoursObject = "HRMFC031";
constexpr const char* kWorkTable = "wkGenericEmployeeMapping";

// The work table's rows of the logon go when it ends (named as Criterion names columns).
void RemoveWorkRowsOnExit(ReportLogon& logon) {
    logon.RemoveRowsOnExit("wkgenericemployeemapping", "wkugsystemuserid", "wkugsystempid");
}

// The logon's rows of a work file, in the order given, then as they were written.
std::vector<std::vector<Variant>> LogonRows(const ReportLogon& logon, const std::string& objectID,
                                            const std::vector<std::string>& columns, const std::string& orderBy) {
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
    data::Recordset rows;
    std::vector<Variant> values = logon.OwnRows();
    values.push_back(objectID);
    rows.Open("SELECT " + list + " FROM " + kWorkTable +
                  " WHERE wkugSystemUserID = ? AND wkugSystemPID = ? AND wkugObjectID = ? ORDER BY " + orderBy + ", wkugID",
              values, logon.Connection());
    std::vector<std::vector<Variant>> result;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<Variant> cells;
        for (long i = 0; i < static_cast<long>(columns.size()); ++i) cells.push_back(rows.Fields(i).Value());
        result.push_back(std::move(cells));
    }
    rows.Close();
    return result;
}

}  // namespace


int RunUtilisationReport(const ReportOptions& options, const ReportPeriod& from, const ReportPeriod& to, bool byWeek,
                         std::ostream& out, std::ostream& err) {
    ReportLogon logon(options);
    logon.RequireCompany();
    RequirePeriodRange(logon, from, to);
    RemoveWorkRowsOnExit(logon);
    ReportLogon::CriteriaColumns criteria{
        Criterion("FromFinancialYear", Variant(from.year)), Criterion("FromPeriod", Variant(from.period)),
        Criterion("ToFinancialYear", Variant(to.year)),     Criterion("ToPeriod", Variant(to.period)),
        Criterion("FromProfitCentre", Variant("!!")),       Criterion("FromEmployeeCode", Variant("!!!!!!!!")),
        Criterion("FromSCOId", Variant(0))};
    if (byWeek) {
        Date firstWeek, lastWeek;
        WeeksOfPeriods(logon, from, to, firstWeek, lastWeek);
        criteria.push_back(Criterion("ManagementWeekEndFrom", Variant(firstWeek)));
        criteria.push_back(Criterion("ManagementWeekEndTo", Variant(lastWeek)));
    }
    logon.WriteCriteria(kUtilisationObject, criteria);
    const OrlanShared::CallerContext context = logon.Context(kUtilisationObject);
    AnalyticsBuilder::clsHRMFC030 report;
    TerminalProgress progress = StartTerminalProgress(context, err);
    report.pSetProgressBar(progress.bar);
    report.pReportingByFinancialPeriod(!byWeek);
    report.pInitializeHRMFC030(context);
    const bool built = report.pGenerateUtilisationWorkfile();
    progress.view->Finish();

    ReportTable table;
    table.SetTitle(std::string("Utilisation against capacity") + (byWeek ? " by week, " : ", ") +
                   PeriodRangeText(from, to));
    table.AddColumn("Employee");
    table.AddColumn("Name");
    table.AddColumn("Profit Centre");
    if (byWeek) {
        table.AddColumn("Week Ending");
    } else {
        table.AddColumn("Year");
        table.AddColumn("Period");
    }
    table.AddColumn("Utilisation", ReportTable::Kind::Amount);
    table.AddColumn("Capacity", ReportTable::Kind::Amount);
    table.AddColumn("Utilisation %", ReportTable::Kind::Amount);
    std::vector<std::string> columns{"wkugEmployeeNumber", "wkugEmployeeName", "wkugEmployeeProfitCentre"};
    if (byWeek) columns.push_back("wkugWeekEndDate");
    else columns.insert(columns.end(), {"wkugFinancialYear", "wkugFinancialPeriod"});
    columns.insert(columns.end(), {"wkugUtilisation", "wkugCapacity", "wkugUtilisationPercent"});
    for (std::vector<Variant> row : LogonRows(logon, kUtilisationObject, columns,
                                              "wkugEmployeeNumber, wkugFinancialYear, wkugFinancialPeriod, wkugWeekEndDate")) {
        if (byWeek) row[3] = Variant(IsoDate(CDate(row[3])));
        row.back() = Variant(CDbl(row.back()) * 100);  // the ratio as per cent
        table.AddRow(std::move(row));
    }
    PrintReport(table, options.format, out);
    if (!built) {
        logon.TellFailure(err, "the utilisation work file was not built in full");
        return 1;
    }
    return 0;
}

int RunWeeklyHoursReport(const ReportOptions& options, Date fromWeek, Date toWeek, const std::string& trainingService,
                         std::ostream& out, std::ostream& err) {
    ReportLogon logon(options);
    logon.RequireCompany();
    RequireWeekRange(logon, fromWeek, toWeek);
    RemoveWorkRowsOnExit(logon);
    logon.WriteCriteria(kWeeklyHoursObject,
                        {Criterion("ManagementWeekEndFrom", Variant(fromWeek)),
                         Criterion("ManagementWeekEndTo", Variant(toWeek)),
                         Criterion("FromServiceCode", trainingService.empty() ? Variant::Null() : Variant(trainingService)),
                         Criterion("FromProfitCentre", Variant("!!")), Criterion("FromEmployeeCode", Variant("!!!!!!!!")),
                         Criterion("FromSCOId", Variant(0))});
    const OrlanShared::CallerContext context = logon.Context(kWeeklyHoursObject);
    AnalyticsBuilder::clsHRMFC031 report;
    TerminalProgress progress = StartTerminalProgress(context, err);
    report.pSetProgressBar(progress.bar);
    report.pReportHrsExcludedFromCapacityAs("Leave");
    report.pInitializeHRMFC031(context);
    const bool built = report.pGenerateUtilisationWorkfile();
    progress.view->Finish();

    ReportTable table;
    table.SetTitle("Weekly hours by kind, " + WeekRangeText(fromWeek, toWeek));
    table.AddColumn("Week Ending");
    table.AddColumn("Employee");
    table.AddColumn("Name");
    for (const char* caption : {"Actual", "Billable", "Leave", "Training", "Non-billable", "Utilisation", "Capacity",
                                "Utilisation %"})
        table.AddColumn(caption, ReportTable::Kind::Amount);
    for (std::vector<Variant> row :
         LogonRows(logon, kWeeklyHoursObject,
                   {"wkugWeekEndDate", "wkugEmployeeNumber", "wkugEmployeeName", "wkugActualHours", "wkugBillableHours",
                    "wkugLeaveHours", "wkugTrainingHours", "wkugNonBillableHours", "wkugUtilisation", "wkugCapacity",
                    "wkugUtilisationPercent"},
                   "wkugWeekEndDate, wkugEmployeeNumber")) {
        row[0] = Variant(IsoDate(CDate(row[0])));
        if (!row.back().IsNull()) row.back() = Variant(CDbl(row.back()) * 100);
        table.AddRow(std::move(row));
    }
    PrintReport(table, options.format, out);
    if (!built) {
        logon.TellFailure(err, "the weekly hours work file was not built in full");
        return 1;
    }
    return 0;
}

void AddUtilisationReports(ReportCommands& commands) {
    struct UtilisationArguments {
        std::string from, to;
        bool weeks = false;
    };
    auto utilisation = std::make_shared<UtilisationArguments>();
    CLI::App* command = commands.Add(
        "utilisation", "Utilisation against capacity per employee and financial period (or week)",
        [utilisation](const ReportOptions& options, std::ostream& out, std::ostream& err) {
            return RunUtilisationReport(options, PeriodOption("--from", utilisation->from),
                                        PeriodOption("--to", utilisation->to), utilisation->weeks, out, err);
        });
    command->add_option("--from", utilisation->from, "The first financial period, YYYY/PP")->required();
    command->add_option("--to", utilisation->to, "The last financial period, YYYY/PP")->required();
    command->add_flag("--weeks", utilisation->weeks, "One row per week of the periods instead of per period");

    struct WeeklyArguments {
        std::string from, to, training;
    };
    auto weekly = std::make_shared<WeeklyArguments>();
    command = commands.Add("weekly-hours", "Weekly hours by kind per employee, with the week's utilisation",
                           [weekly](const ReportOptions& options, std::ostream& out, std::ostream& err) {
                               return RunWeeklyHoursReport(options, DateOption("--from-week", weekly->from),
                                                           DateOption("--to-week", weekly->to), weekly->training,
                                                           out, err);
                           });
    command->add_option("--from-week", weekly->from, "The first week end date, YYYY-MM-DD")->required();
    command->add_option("--to-week", weekly->to, "The last week end date, YYYY-MM-DD")->required();
    command->add_option("--training-service", weekly->training, "The service whose hours count as training");
}

}  // namespace orlan::host
