// `orlan report timesheet-analysis`: the weekly resource timesheet analysis
// of the logon, built and printed per employee and week.
#include "TimesheetAnalysisReport.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "../ExitCodes.h"
#include "../TerminalProgressBar.h"
#include "AnalyticsBuilder/clsHRMFC023.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

constexpr const char* kTimesheetAnalysisObject = "HRMFC023";

// Sections 4, 11 and 20 hold fractions: shown as per cent.
bool IsFractionSection(long section) { return section == 4 || section == 11 || section == 20; }

}  // namespace

int RunTimesheetAnalysisReport(const ReportOptions& options, const TimesheetAnalysisRequest& request,
                               std::ostream& out, std::ostream& err) {
    ReportLogon logon(options);
    logon.RequireCompany();
    RequireWeekRange(logon, request.fromWeek, request.toWeek);
    logon.RemoveRowsOnExit("wktimesheetreport", "wktrsystemuserid", "wktrsystempid");
    logon.RemoveRowsOnExit("wkprojectplananalysisdetail", "wkfusystemuserid", "wkfusystempid");
    logon.WriteCriteria(kTimesheetAnalysisObject,
                        {Criterion("BeginDate", Variant(Date(request.fromWeek.Serial() - 6))),
                         Criterion("EndDate", Variant(request.toWeek)),
                         Criterion("FromProfitCentre", Variant("!!")),
                         Criterion("FromEmployeeCode", Variant("!!!!!!!!")),
                         Criterion("SupplierCode", Variant("!!!!!!!!")), Criterion("FromSCOId", Variant(0))});
    const OrlanShared::CallerContext context = logon.Context(kTimesheetAnalysisObject);
    AnalyticsBuilder::clsHRMFC023 report;
    TerminalProgress progress = StartTerminalProgress(context, err);
    report.pSetProgressBar(progress.bar);
    const AnalysisSections& sections = request.sections;
    report.pSectionOptions_Availability(sections.availability);
    report.pSectionOptions_Forecast(sections.forecast);
    report.pSectionOptions_Plan(sections.plan);
    report.pSectionOptions_Actual(sections.actual);
    report.pSummarySectionOption_Forecast(sections.forecast);
    report.pSummarySectionOption_Actual(sections.actual);
    const auto setRange = [](const std::optional<AnalysisRange>& range, auto setAll, auto setFrom, auto setTo) {
        setAll(!range);
        if (range) setFrom(range->from), setTo(range->to);
    };
    setRange(
        request.uncommitted, [&](bool all) { report.pAllUncommitted(all); },
        [&](const std::string& v) { report.pUncommittedFrom(v); }, [&](const std::string& v) { report.pUncommittedTo(v); });
    setRange(
        request.overcommitted, [&](bool all) { report.pAllOvercommitted(all); },
        [&](const std::string& v) { report.pOvercommittedFrom(v); },
        [&](const std::string& v) { report.pOvercommittedTo(v); });
    setRange(
        request.utilisation, [&](bool all) { report.pAllUtilisation(all); },
        [&](const std::string& v) { report.pUtilisationFrom(v); }, [&](const std::string& v) { report.pUtilisationTo(v); });
    setRange(
        request.actualUtilisation, [&](bool all) { report.pAllActualUtilisation(all); },
        [&](const std::string& v) { report.pActualUtilisationFrom(v); },
        [&](const std::string& v) { report.pActualUtilisationTo(v); });
    report.pInitializeHRMFC023(context);

    // The front-end's order; each step reads what the ones before it wrote.
    bool built = true;
    if (sections.availability) built = report.pGenerateWorkfileAvailable() && built;
    if (sections.actual) built = report.pGenerateWorkfileActual() && built;
    if (sections.forecast) built = report.pGenerateWorkfileForecast() && built;
    if (sections.plan) built = report.pGenerateWorkfilePlanAssignments() && report.pGenerateWorkfilePlan() && built;
    built = report.pGenerateWorkfileTotals() && built;
    if (request.uncommitted || request.overcommitted || request.utilisation || request.actualUtilisation)
        built = report.pRestrictWorkfileRecords() && built;
    progress.view->Finish();

    ReportTable table;
    table.SetTitle("Resource timesheet analysis, " + WeekRangeText(request.fromWeek, request.toWeek));
    table.AddColumn("Week Ending");
    table.AddColumn("Employee");
    table.AddColumn("Section");
    table.AddColumn("Project");
    for (int d = 1; d <= 7; ++d) table.AddColumn("Day " + std::to_string(d), ReportTable::Kind::Amount);
    table.AddColumn("Total", ReportTable::Kind::Amount);
    data::Recordset rows;
    rows.Open("SELECT wktrWeekEndDate, wktrEmployeeNumber, wktrSectionName, wktrProjectCode, wktrDate1Hours, "
              "wktrDate2Hours, wktrDate3Hours, wktrDate4Hours, wktrDate5Hours, wktrDate6Hours, wktrDate7Hours, "
              "wktrTotalHours, wktrSectionID FROM wkTimesheetReport WHERE wktrSystemUserID = ? AND wktrSystemPID = ? "
              "ORDER BY wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID, wktrUniqueID",
              logon.OwnRows(), logon.Connection());
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<Variant> cells{Variant(IsoDate(CDate(rows.Fields(0L).Value()))), rows.Fields(1L).Value(),
                                   rows.Fields(2L).Value(), rows.Fields(3L).Value()};
        const bool fraction = IsFractionSection(CLng(rows.Fields(12L).Value()));
        for (long column = 4; column <= 11; ++column) {
            Variant value = rows.Fields(column).Value();
            if (fraction && !value.IsNull()) value = Variant(CDbl(value) * 100);
            cells.push_back(value);
        }
        table.AddRow(std::move(cells));
    }
    rows.Close();
    PrintReport(table, options.format, out);
    if (!built) {
        logon.TellFailure(err, "the timesheet analysis was not built in full");
        return 1;
    }
    return 0;
}

void AddTimesheetAnalysisReport(ReportCommands& commands) {
    struct Arguments {
        std::string from, to, sections = "avail,fcast,plan,act";
        std::string uncommitted, overcommitted, utilisation, actualUtilisation;
    };
    auto arguments = std::make_shared<Arguments>();
    CLI::App* command = commands.Add(
        "timesheet-analysis",
        "Available, forecast, planned and actual hours per employee and week, with uncommitted hours and utilisation",
        [arguments](const ReportOptions& options, std::ostream& out, std::ostream& err) {
            TimesheetAnalysisRequest request;
            request.fromWeek = DateOption("--from-week", arguments->from);
            request.toWeek = DateOption("--to-week", arguments->to);
            const auto sections = ParseAnalysisSections(arguments->sections);
            if (!sections)
                throw UsageError("--sections takes a list of avail, fcast, plan and act, joined by commas, not \"" +
                                 arguments->sections + "\"");
            request.sections = *sections;
            const struct {
                const char* option;
                const std::string* text;
                std::optional<AnalysisRange>* range;
            } ranges[] = {{"--uncommitted", &arguments->uncommitted, &request.uncommitted},
                          {"--overcommitted", &arguments->overcommitted, &request.overcommitted},
                          {"--utilisation", &arguments->utilisation, &request.utilisation},
                          {"--actual-utilisation", &arguments->actualUtilisation, &request.actualUtilisation}};
            for (const auto& [option, text, range] : ranges) {
                if (text->empty()) continue;
                *range = ParseAnalysisRange(*text);
                if (!*range)
                    throw UsageError(std::string(option) +
                                     " takes two percentages as FROM-TO, the first not above the second (such as "
                                     "0-20), not \"" + *text + "\"");
            }
            return RunTimesheetAnalysisReport(options, request, out, err);
        });
    command->add_option("--from-week", arguments->from, "The first week end date, YYYY-MM-DD")->required();
    command->add_option("--to-week", arguments->to, "The last week end date, YYYY-MM-DD")->required();
    command->add_option("--sections", arguments->sections, "Sections: avail,fcast,plan,act");
    command->add_option("--uncommitted", arguments->uncommitted,
                        "Keep the employee weeks uncommitted FROM-TO per cent on a day");
    command->add_option("--overcommitted", arguments->overcommitted,
                        "Keep the employee weeks overcommitted FROM-TO per cent on a day");
    command->add_option("--utilisation", arguments->utilisation,
                        "Keep the employee weeks of forecast utilisation FROM-TO per cent on a day");
    command->add_option("--actual-utilisation", arguments->actualUtilisation,
                        "Keep the employee weeks of actual utilisation FROM-TO per cent on a day");
}

}  // namespace orlan::host
