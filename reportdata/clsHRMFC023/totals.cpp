// The totals pass: for every employee week of the driving section the
// available total, the uncommitted rows, and the capacity and utilisation
// rows, all written by the total-row writer.
#include <algorithm>
#include <map>
#include <set>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "AnalysisSupport.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace analysis = timesheetanalysis;
using OrlanShared::Component;
using orlan::Variant;

namespace {

// Works in two stages: it lists the distinct employee weeks of one section, then takes each week
// through availability, uncommitted hours, capacity and utilisation. The order within a week
// matters, because later steps use what earlier ones leave in availableWeekDays_, in totals_ and
// in the rows already written. Section rows come from weekRows_, an in-memory copy filled before
// the loop, or from the report table when no copy is kept. AddTotalsToWorkfile is where the
// calculations meet: it writes the row, remembers its total and adds the row to the copy if a
// later step may read it.
constexpr const char* kTotalsDayColumns =
    "wktrDate1Hours, wktrDate2Hours, wktrDate3Hours, wktrDate4Hours, wktrDate5Hours, wktrDate6Hours, "
    "wktrDate7Hours, wktrTotalHours";

// The seven days and the total of a work row; a Null value fails the step reading it.
struct TotalsWorkRow {
    // Eight slots let the index equal the day number 1 to 7. Reading a row leaves slot 0 at zero,
    // and CalculateAvailability later puts the week's total there in its own copy.
    std::array<double, 8> days{};
    double total = 0;
};

// The values are zero-based in the order of kTotalsDayColumns, so wktrDate3Hours is values[2] and
// lands in days[3], while values[7] is the total.
TotalsWorkRow ReadTotalsWorkRow(const analysis::SectionRow& read) {
    TotalsWorkRow row;
    for (std::size_t d = 1; d <= 7; ++d) row.days[d] = orlan::CDbl(read.values[d - 1]);
    row.total = orlan::CDbl(read.values[7]);
    return row;
}

// The sections whose rows the pass reads for its employee weeks.
constexpr std::int16_t kReadSections[] = {analysis::kAvailable,
                                          analysis::kForecastBillableTM,
                                          analysis::kForecastBillableTM + 1,
                                          analysis::kForecastBillableTM + 2,
                                          analysis::kForecastBillableTM + 3,
                                          analysis::kForecastCapacity,
                                          analysis::kActualBillableTM,
                                          analysis::kActualBillableTM + 1,
                                          analysis::kActualBillableTM + 2,
                                          analysis::kActualBillableTM + 3,
                                          analysis::kActualCapacity};

// The lambda takes an unsigned char on purpose: with a signed char, bytes from 0x80 up would be
// negative and pass the test. An empty text counts as plain.
bool PlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

// True when the date carries no time of day: a serial of 45000 passes, 45000.5 does not.
bool AtMidnight(orlan::Date day) { return day.DatePart().Serial() == day.Serial(); }

}  // namespace

// The outer guard of the pass: an exception from GenerateTotals is reported and turned into false,
// so the clean-up below runs on success, failure and cancellation alike.
bool clsHRMFC023::pGenerateWorkfileTotals() {
    bool result = false;
    try {
        result = GenerateTotals();
    } catch (...) {
        ReportFailure("-T01", messages::kErrorGeneratingTotals);
        result = false;
    }
    dayFigures_.reset();
    weekRows_.reset();
    // ReleaseWorkfile stands first in the condition so that it is called even when the pass has
    // failed; the other way round, a false result would skip it.
    return ReleaseWorkfile() && result;
}

// Returns true for a finished pass and also for an empty list, and false when a calculation fails
// or the user cancels. A failing calculation leaves the loop without reaching step.Commit().
bool clsHRMFC023::GenerateTotals() {
    Component& component = ThisComponent();
    loadedWeekEnd_.reset();
    if (!mbolCriteriaLoaded) LoadReportCriteria();
    if (!mobjUtilisation) orlan::Raise(91, "The report was not initialised.");
    // Exactly one section supplies the weeks, and the first chosen option wins. With actual and
    // forecast both chosen but not available, the weeks are those of the actual lines.
    const std::int16_t driving = options_.sectAvail ? analysis::kAvailable
                                 : options_.sectAct ? analysis::kActualLine
                                 : options_.sectFcast ? analysis::kForecastLine
                                                      : analysis::kPlanLine;
    // An employee can have many rows in a week, so DISTINCT reduces them to one pass of the loop.
    // Without it the same totals would be written several times.
    mStatement = {std::string("SELECT DISTINCT wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID FROM ") +
                      analysis::kReportTable + " WHERE wktrSectionID = ? AND ",
                  {driving}};
    mStatement.Add(analysis::LogonCondition(component)).Add(" ORDER BY wktrWeekEndDate, wktrEmployeeNumber");
    support::ScopedRecordset list(component);
    list.OpenDynamic(mStatement);
    // Leaves before the progress bar is sized and the workfile opened, since the cursor calls
    // further down need at least one row.
    if (list.Empty()) return true;
    DetermineProgressBarIncrements(*list);
    std::vector<std::string> employees;
    // An employee turns up once for each week, so the set filters repeats while the vector keeps
    // the order of first appearance: E1, E2, E1 becomes E1, E2.
    std::set<std::string> listed;
    for (; !list->IsEOF(); list->MoveNext()) {
        std::string number = OrlanShared::modStringHandler::NzString((*list)["wktrEmployeeNumber"].Value());
        // The set takes its own copy of the number first, so moving the string into the vector
        // afterwards does no harm.
        if (listed.insert(number).second) employees.push_back(std::move(number));
    }
    // The loop above ended past the last row. ReadWeekSectionRows also walks the list and rewinds
    // it, which is why the main loop can start without a MoveFirst of its own.
    list->MoveFirst();
    StartDayFigures(std::move(employees));
    ReadWeekSectionRows(*list);

    support::CommittedStep step(*component.connection);
    OpenWorkfile();
    for (; !list->IsEOF(); list->MoveNext()) {
        const orlan::Date week = orlan::CDate((*list)["wktrWeekEndDate"].Value());
        const std::string employee = orlan::CStr((*list)["wktrEmployeeNumber"].Value());
        // A week without an Available row must not show the one before.
        totals_.available = 0;
        // Availability has to run before the uncommitted rows, which subtract from the
        // availableWeekDays_ it fills.
        if (options_.sectAvail && !CalculateAvailability(week, employee)) return false;
        if (options_.sectAvail && options_.sectFcast && !CalculateUncommitted(week, employee)) return false;
        // Called for actual and forecast whatever the options are; the method itself decides
        // whether a row is written. It must precede CalculateUtilisation, which looks up the
        // capacity row of the same week.
        if (!CalculateCapacity(week, employee, false)) return false;
        if (!CalculateCapacity(week, employee, true)) return false;
        if (options_.sectFcast && !CalculateUtilisation(week, employee, true)) return false;
        if (options_.sectAct && !CalculateUtilisation(week, employee, false)) return false;
        IncrementProgress();
        // A cancelled pass keeps the rows it finished.
        if (mbooCancelProcessing) {
            step.Commit();
            return false;
        }
    }
    // Rows still waiting in the writer have to reach the table before the commit, or they would
    // not be part of this step.
    WriteWorkRows();
    step.Commit();
    orlan::ui::DoEvents();
    return true;
}

// Failure here is reported but does not stop the pass. Either way the cursor is put back on the
// first row, because the caller goes on reading the same list.
void clsHRMFC023::DetermineProgressBarIncrements(orlan::data::Recordset& list) {
    // Without a bar there is nothing to size.
    if (!mobjProgressBar) return;
    try {
        // The count of a recordset may not be known until its last row has been visited, hence the
        // move before RecordCount.
        list.MoveLast();
        // The extra step is used up by the IncrementProgress call below: ten weeks give eleven
        // steps, one here and ten in the main loop.
        InitialiseProgress(static_cast<std::int32_t>(list.RecordCount() + 1));
        list.MoveFirst();
        IncrementProgress();
    } catch (...) {
        ReportFailure("-C06", messages::kErrorDeterminingIncrements);
        list.MoveFirst();
    }
}

// Builds the query for one employee week; the caller chooses sections and columns. Week and
// employee travel as parameters, in the order of their question marks. Sorting by wktrUniqueID
// gives "the first row" a fixed meaning for callers that use only that one.
orlan::data::Statement clsHRMFC023::SectionRowSQL(orlan::Date weekEndDate, const std::string& employeeNumber,
                                                  const std::vector<std::int16_t>& sections,
                                                  const std::string& columns) const {
    orlan::data::Statement statement{"SELECT " + columns + " FROM " + analysis::kReportTable + " WHERE wktrSectionID IN ",
                                     {}};
    return statement.Add(analysis::SectionList(sections))
        .Add(" AND wktrWeekEndDate = ? AND wktrEmployeeNumber = ? AND ", {weekEndDate.DatePart(), employeeNumber})
        .Add(analysis::LogonCondition(ThisComponent()))
        .Add(" ORDER BY wktrUniqueID");
}

// Loads the rows of all weeks with one query, so that SectionRows need not go to the table for
// each week. The copy is matched on lower-cased employee numbers and is kept only if they are all
// plain ASCII; otherwise weekRows_ stays empty and SectionRows queries the table.
void clsHRMFC023::ReadWeekSectionRows(orlan::data::Recordset& list) {
    Component& component = ThisComponent();
    weekRows_.reset();
    for (; !list.IsEOF(); list.MoveNext())
        if (!PlainAscii(OrlanShared::modStringHandler::NzString(list["wktrEmployeeNumber"].Value()))) break;
    // Being at the end means the loop found no number outside ASCII; a break leaves the cursor on
    // a row. This must be noted before MoveFirst changes the position.
    const bool plain = list.IsEOF();
    list.MoveFirst();
    if (!plain) return;
    mStatement = {std::string("SELECT wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID, ") + kTotalsDayColumns +
                      " FROM " + analysis::kReportTable + " WHERE wktrSectionID IN ",
                  {}};
    // The query is not limited to the listed weeks or employees, only to the sections and the
    // logon. The sort keeps each week's rows in the same order as SectionRowSQL would deliver
    // them.
    mStatement.Add(analysis::SectionList(std::vector<std::int16_t>(std::begin(kReadSections), std::end(kReadSections))))
        .Add(" AND ")
        .Add(analysis::LogonCondition(component))
        .Add(" ORDER BY wktrUniqueID");
    support::ScopedRecordset rows(component);
    rows.OpenReadOnly(mStatement);
    // The copy is built in a local and handed over only at the end. An early return or an
    // exception therefore leaves weekRows_ empty, and no lookup can meet a half-filled copy.
    auto read = std::make_unique<analysis::WeekSectionRows>();
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const Variant week = rows->Fields(0L).Value(), employee = rows->Fields(1L).Value();
        // A row the week's condition could never meet.
        if (week.IsNull() || employee.IsNull() || !AtMidnight(orlan::CDate(week))) continue;
        const std::string number = orlan::CStr(employee);
        if (!PlainAscii(number)) return;
        analysis::SectionRow row;
        row.section = static_cast<std::int16_t>(orlan::CInt(rows->Fields(2L).Value()));
        // Fields 0 to 2 are week, employee and section, so the eight figures are fields 3 to 10,
        // with the week's total in the last.
        for (long c = 0; c < 8; ++c) row.values[static_cast<std::size_t>(c)] = rows->Fields(c + 3).Value();
        read->byWeek[{orlan::CDate(week).Serial(), orlan::LCase(number)}].push_back(std::move(row));
    }
    weekRows_ = std::move(read);
}

// Gives the rows of one employee week in the wanted sections, from memory if a copy exists and
// from the table otherwise. Both ways return the same layout: seven days in values[0] to
// values[6], the total in values[7]. No match gives an empty vector, not an error.
std::vector<analysis::SectionRow> clsHRMFC023::SectionRows(orlan::Date weekEndDate, const std::string& employeeNumber,
                                                           const std::vector<std::int16_t>& sections) {
    Component& component = ThisComponent();
    // The table is read below only when the pass's rows are not kept in memory.
    if (!weekRows_) WriteWorkRows();
    mStatement = SectionRowSQL(weekEndDate, employeeNumber, sections, std::string("wktrSectionID, ") + kTotalsDayColumns);
    std::vector<analysis::SectionRow> rows;
    if (weekRows_) {
        // The table compares the week with the day's midnight.
        const auto found = weekRows_->byWeek.find({weekEndDate.DatePart().Serial(), orlan::LCase(employeeNumber)});
        if (found != weekRows_->byWeek.end())
            for (const analysis::SectionRow& row : found->second)
                if (std::find(sections.begin(), sections.end(), row.section) != sections.end()) rows.push_back(row);
        return rows;
    }
    support::ScopedRecordset read(component);
    read.OpenDynamic(mStatement);
    for (; !read->IsEOF(); read->MoveNext()) {
        analysis::SectionRow row;
        row.section = static_cast<std::int16_t>(orlan::CInt(read->Fields(0L).Value()));
        for (long c = 0; c < 8; ++c) row.values[static_cast<std::size_t>(c)] = read->Fields(c + 1).Value();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes the first Available row of the week as its figures. The fields are cleared beforehand, so
// a week without such a row counts as zero hours and still succeeds.
bool clsHRMFC023::CalculateAvailability(orlan::Date weekEndDate, const std::string& employeeNumber) {
    totals_.available = 0;
    availableWeekDays_.fill(0);
    try {
        const std::vector<analysis::SectionRow> available = SectionRows(weekEndDate, employeeNumber, {analysis::kAvailable});
        if (!available.empty()) {
            const TotalsWorkRow row = ReadTotalsWorkRow(available.front());
            availableWeekDays_ = row.days;
            // Slot 0 carries the week's total here, matching the layout CalculateUncommitted uses
            // for its forecast, so both can be handled in one loop.
            availableWeekDays_[0] = row.total;
            totals_.available = row.total;
        }
        return true;
    } catch (...) {
        ReportFailure("-T92", messages::kErrorCalculatingAvailability);
        return false;
    }
}

// The share of available hours not yet forecast, as a fraction: 40 available and 30 forecast give
// 0.25, while 50 forecast give -0.25. With nothing available a division is impossible, so the
// result is 0 without a forecast and -1 with one.
double clsHRMFC023::UncommittedPercent(double available, double forecast) {
    if (available == 0) return forecast == 0 ? 0 : -1;
    if (forecast == 0) return 1;
    return (available - forecast) / available;
}

// Subtracts the summed forecast lines from the availability of the same week and writes two rows,
// hours and percent. It queries the table directly because kForecastLine is not among
// kReadSections and so is never in the in-memory copy.
bool clsHRMFC023::CalculateUncommitted(orlan::Date weekEndDate, const std::string& employeeNumber) {
    Component& component = ThisComponent();
    try {
        // Index 0 holds the week's total.
        DayValues forecast{};
        // The forecast lines are the forecast pass's, written before this pass began.
        mStatement = SectionRowSQL(weekEndDate, employeeNumber, {analysis::kForecastLine},
                                   "SUM(wktrDate1Hours), SUM(wktrDate2Hours), SUM(wktrDate3Hours), SUM(wktrDate4Hours), "
                                   "SUM(wktrDate5Hours), SUM(wktrDate6Hours), SUM(wktrDate7Hours), SUM(wktrTotalHours)");
        // A query of bare sums cannot be sorted by a column of the single rows, so the sort is cut
        // off. The text must match the ending SectionRowSQL adds; if it were not found, erase
        // would throw and the week would fail.
        mStatement.sql.erase(mStatement.sql.rfind(" ORDER BY"));
        support::ScopedRecordset sums(component);
        sums.OpenDynamic(mStatement);
        if (!sums.Empty()) {
            // Sums over no rows come back as one row of Nulls, which NzDouble turns into zeros:
            // without forecast lines the whole availability is uncommitted.
            for (long d = 0; d < 7; ++d)
                forecast[static_cast<std::size_t>(d + 1)] = OrlanShared::modStringHandler::NzDouble(sums->Fields(d).Value());
            forecast[0] = OrlanShared::modStringHandler::NzDouble(sums->Fields(7L).Value());
        }
        DayValues uncommitted{}, percent{};
        // The loop starts at 0 so that the week's total is treated like a day: 40 available
        // against 30 forecast gives 10 hours and 0.25 in slot 0.
        for (std::size_t d = 0; d <= 7; ++d) {
            uncommitted[d] = availableWeekDays_[d] - forecast[d];
            percent[d] = UncommittedPercent(availableWeekDays_[d], forecast[d]);
        }
        // The week's figures come from the totals, never from the days.
        if (!AddTotalsToWorkfile(weekEndDate, employeeNumber, uncommitted, uncommitted[0], analysis::kUncommitted,
                                 messages::kSectionUncommitted))
            return false;
        return AddTotalsToWorkfile(weekEndDate, employeeNumber, percent, percent[0], analysis::kUncommittedPercent,
                                   messages::kSectionPercent);
    } catch (...) {
        ReportFailure("-T02", messages::kErrorCalculatingUncommitted);
        return false;
    }
}

// Adds up the capacity of the week's days that lie within the report's dates, both ends included.
// Days outside stay 0 and do not count: if the report begins on day 3 and days 3 to 5 have 8 hours
// each, the total is 24.
bool clsHRMFC023::CalculateCapacity(orlan::Date weekEndDate, const std::string& employeeNumber, bool forecast) {
    try {
        const analysis::AnalysisCriteria& criteria = ReportCriteria();
        const orlan::Date begin = orlan::CDate(criteria.beginDate);
        const orlan::Date end = orlan::CDate(criteria.endDate);
        const std::array<orlan::Date, 8>& weekDays = WeekDaysOf(weekEndDate);
        DayValues days{};
        double total = 0;
        for (std::size_t d = 1; d <= 7; ++d) {
            const orlan::Date day = weekDays[d];
            // An empty date in the week's array is skipped before the range is tested.
            if (day != orlan::Date() && begin <= day && day <= end) {
                double capacity = 0, available = 0, worked = 0, excluded = 0;
                mobjUtilisation->pReportActualHours(options_.reportActualHours);
                // Figures already held for the day are preferred; the service is asked, for a
                // range of one day, only when there are none. Of its four results only the
                // capacity is used here.
                if (const CapacityPlanner::EmployeeDayHours* figures = DayFiguresOf(forecast, employeeNumber, day))
                    capacity = figures->capacity;
                else if (forecast)
                    mobjUtilisation->pGetCapacityForecastHoursForEmployeeByDate(
                        CapacityPlanner::ByFORECASTTIMESHEETDETAIL, employeeNumber, day, day, capacity, available,
                        worked, excluded);
                else
                    mobjUtilisation->pGetCapacityHoursForEmployeeByDate(CapacityPlanner::ByDAYSHEETDETAIL,
                                                                        employeeNumber, day, day, capacity, available,
                                                                        worked, excluded);
                days[d] = capacity;
            }
            total += days[d];
        }
        // With the section switched off the method succeeds without writing a row, so totals_
        // keeps its capacity figure unchanged.
        if (!(forecast ? options_.sectFcast : options_.sectAct)) return true;
        return AddTotalsToWorkfile(weekEndDate, employeeNumber, days, total,
                                   forecast ? analysis::kForecastCapacity : analysis::kActualCapacity,
                                   messages::kSectionCapacity);
    } catch (...) {
        ReportFailure("-T03", messages::kErrorCalculatingCapacity);
        return false;
    }
}

// Adds the two billable categories into utilisation, sets it against the week's capacity row and
// writes an hours row and a percent row. The flag selects the forecast or the actual set of
// sections and totals throughout.
bool clsHRMFC023::CalculateUtilisation(orlan::Date weekEndDate, const std::string& employeeNumber, bool forecast) {
    const std::int16_t billableTM = forecast ? analysis::kForecastBillableTM : analysis::kActualBillableTM;
    const std::int16_t capacitySection = forecast ? analysis::kForecastCapacity : analysis::kActualCapacity;
    // These are references into totals_, so what is assigned here is still there when
    // AddTotalsToWorkfile fills the summary columns of the percent row.
    double& tmTotal = forecast ? totals_.forecastBillableTM : totals_.actualBillableTM;
    double& agreedTotal = forecast ? totals_.forecastBillableAgreedChg : totals_.actualBillableAgreedChg;
    double& nonBillableTotal = forecast ? totals_.forecastNonBillable : totals_.actualNonBillable;
    double& excludedTotal = forecast ? totals_.forecastExcluded : totals_.actualExcluded;
    // Cleared for each week, since a category without a row is not assigned below and would
    // otherwise show the previous week's figure.
    tmTotal = agreedTotal = nonBillableTotal = excludedTotal = 0;
    try {
        // The week's category and capacity rows in one read; the first row of a section counts.
        std::vector<std::int16_t> sections;
        // The four categories have consecutive section numbers starting at billableTM, and the
        // offsets used further down rely on that.
        for (int s = billableTM; s < billableTM + 4; ++s) sections.push_back(static_cast<std::int16_t>(s));
        sections.push_back(capacitySection);
        std::map<int, TotalsWorkRow> first;
        for (const analysis::SectionRow& read : SectionRows(weekEndDate, employeeNumber, sections)) {
            const int section = read.section;
            // Later rows of a section are ignored, not added; the rows arrive in wktrUniqueID
            // order, so the earliest one stands.
            if (first.count(section)) continue;
            if (section == billableTM + analysis::kNonBillable || section == billableTM + analysis::kExcludeFromCapacity) {
                // Only their totals are shown; a Null counts 0.
                TotalsWorkRow row;
                row.total = OrlanShared::modStringHandler::NzDouble(read.values[7]);
                first.emplace(section, row);
                continue;
            }
            first.emplace(section, ReadTotalsWorkRow(read));
        }
        DayValues utilisation{}, percent{};
        double utilisationTotal = 0, percentTotal = 0;
        // A missing category adds nothing. With 24 hours in one and 8 in the other, utilisation is
        // 32. The assignment at the end compares with billableTM itself, so it relies on the
        // offset kBillableTM being 0.
        for (const int section : {billableTM + analysis::kBillableTM, billableTM + analysis::kBillableAgreedCharge}) {
            const auto found = first.find(section);
            if (found == first.end()) continue;
            for (std::size_t d = 1; d <= 7; ++d) utilisation[d] += found->second.days[d];
            utilisationTotal += found->second.total;
            (section == billableTM ? tmTotal : agreedTotal) = found->second.total;
        }
        if (const auto found = first.find(billableTM + analysis::kNonBillable); found != first.end())
            nonBillableTotal = found->second.total;
        if (const auto found = first.find(billableTM + analysis::kExcludeFromCapacity); found != first.end())
            excludedTotal = found->second.total;
        // Without a capacity row the percentages stay 0, and the percent row is still written.
        if (const auto capacity = first.find(capacitySection); capacity != first.end()) {
            for (std::size_t d = 1; d <= 7; ++d)
                percent[d] = mobjUtilisation->pCalculateUtilisationPercent(utilisation[d], capacity->second.days[d]);
            // The week's percentage is worked out from the two totals and is not an average of the
            // days.
            percentTotal = mobjUtilisation->pCalculateUtilisationPercent(utilisationTotal, capacity->second.total);
        }
        const std::int16_t utilisationSection = forecast ? analysis::kForecastUtilisation : analysis::kActualUtilisation;
        // The hours row has to go first: writing it stores the utilisation total that the percent
        // row then shows among its summary figures.
        if (!AddTotalsToWorkfile(weekEndDate, employeeNumber, utilisation, utilisationTotal, utilisationSection,
                                 messages::kSectionUtilisation))
            return false;
        return AddTotalsToWorkfile(weekEndDate, employeeNumber, percent, percentTotal,
                                   static_cast<std::int16_t>(utilisationSection + 1),
                                   messages::kSectionUtilisationPercent);
    } catch (...) {
        ReportFailure(forecast ? "-T05" : "-T04", messages::kErrorCalculatingUtilisation);
        return false;
    }
}

// Writes one total row and, depending on the section's name, also stores its total in totals_ or
// adds the summary columns. The name selects the kind of row, the section number only tells
// forecast from actual. An exception is reported and returned as false, which ends the pass.
bool clsHRMFC023::AddTotalsToWorkfile(orlan::Date weekEndDate, const std::string& employeeNumber,
                                      const DayValues& days, double total, std::int16_t sectionID,
                                      const std::string& sectionName) {
    try {
        OrlanShared::support::NamedRow row;
        SetCommonColumns(row, weekEndDate, employeeNumber, 1, sectionID, sectionName);
        SetDayColumns(row, days, total);
        if (sectionName == messages::kSectionCapacity)
            (sectionID == analysis::kForecastCapacity ? totals_.forecastCapacity : totals_.actualCapacity) = total;
        if (sectionName == messages::kSectionUtilisation)
            (sectionID == analysis::kForecastUtilisation ? totals_.forecastUtilisation : totals_.actualUtilisation) =
                total;
        if (sectionName == messages::kSectionUtilisationPercent) {
            const bool forecast = sectionID == analysis::kForecastUtilisationPercent;
            row["wktrReportPlanHours"] = Variant(std::string(forecast ? messages::kForecastTotals : messages::kActualTotals));
            // The order of this list decides the column each figure lands in, so an entry may not
            // be moved on its own.
            const double figures[7] = {
                totals_.available,
                forecast ? totals_.forecastBillableTM : totals_.actualBillableTM,
                forecast ? totals_.forecastBillableAgreedChg : totals_.actualBillableAgreedChg,
                forecast ? totals_.forecastNonBillable : totals_.actualNonBillable,
                forecast ? totals_.forecastExcluded : totals_.actualExcluded,
                forecast ? totals_.forecastCapacity : totals_.actualCapacity,
                forecast ? totals_.forecastUtilisation : totals_.actualUtilisation};
            // Forecast figures fill wktrHoursBilled1 to 7 and actual figures 8 to 14; the actual
            // agreed-charge total, at index 2, goes to wktrHoursBilled10.
            const int firstColumn = forecast ? 1 : 8;
            for (int i = 0; i < 7; ++i) row["wktrHoursBilled" + std::to_string(firstColumn + i)] = Variant(figures[i]);
        }
        AddWorkRow(row, "-T06", messages::kErrorAddingTotals);
        // Keeps the copy in step with the table, so that CalculateUtilisation finds the capacity
        // row written moments before. Sections outside kReadSections are left out, and so are
        // weeks with a time of day, which a lookup by midnight would not match.
        if (weekRows_ && AtMidnight(weekEndDate) && std::find(std::begin(kReadSections), std::end(kReadSections), sectionID) !=
                             std::end(kReadSections)) {
            analysis::SectionRow written{sectionID, {}};
            // Days 1 to 7 move to positions 0 to 6, the layout ReadTotalsWorkRow expects.
            for (std::size_t d = 1; d <= 7; ++d) written.values[d - 1] = Variant(days[d]);
            written.values[7] = Variant(total);
            weekRows_->byWeek[{weekEndDate.Serial(), orlan::LCase(employeeNumber)}].push_back(std::move(written));
        }
        return true;
    } catch (...) {
        ReportFailure("-T06", messages::kErrorAddingTotals);
        return false;
    }
}

}  // namespace AnalyticsBuilder
