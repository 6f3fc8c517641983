// The totals pass: for every employee week of the driving section the
// available total, the uncommitted rows, and the capacity and utilisation
// rows, all written by the total-row writer.
#include <map>
#include <set>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "AnalysisSupport.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace analysis = timesheetanalysis;
using OrlanShared::Component;
using orlan::Variant;

namespace {

constexpr const char* kTotalsDayColumns =
    "wktrDate1Hours, wktrDate2Hours, wktrDate3Hours, wktrDate4Hours, wktrDate5Hours, wktrDate6Hours, "
    "wktrDate7Hours, wktrTotalHours";

// The seven days and the total of a work row; a Null value fails the step reading it.
struct TotalsWorkRow {
    std::array<double, 8> days{};
    double total = 0;
};

TotalsWorkRow ReadTotalsWorkRow(orlan::data::Recordset& rows) {
    TotalsWorkRow row;
    for (long d = 1; d <= 7; ++d) row.days[static_cast<std::size_t>(d)] = orlan::CDbl(rows.Fields(d - 1).Value());
    row.total = orlan::CDbl(rows["wktrTotalHours"].Value());
    return row;
}

}  // namespace

bool clsHRMFC023::pGenerateWorkfileTotals() {
    bool result = false;
    try {
        result = GenerateTotals();
    } catch (...) {
        ReportFailure("-T01", messages::kErrorGeneratingTotals);
        result = false;
    }
    dayFigures_.reset();
    ReleaseWorkfile();
    return result;
}

bool clsHRMFC023::GenerateTotals() {
    Component& component = ThisComponent();
    loadedWeekEnd_.reset();
    if (!mbolCriteriaLoaded) LoadReportCriteria();
    if (!mobjUtilisation) orlan::Raise(91, "The report was not initialised.");
    const std::int16_t driving = options_.sectAvail ? analysis::kAvailable
                                 : options_.sectAct ? analysis::kActualLine
                                 : options_.sectFcast ? analysis::kForecastLine
                                                      : analysis::kPlanLine;
    mstrSQL = std::string("SELECT DISTINCT wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID FROM ") +
              analysis::kReportTable + " WHERE wktrSectionID = " + std::to_string(driving) + " AND " +
              analysis::LogonCondition(component) + " ORDER BY wktrWeekEndDate, wktrEmployeeNumber";
    support::ScopedRecordset list(component);
    list.OpenDynamic(mstrSQL);
    if (list.Empty()) return true;
    DetermineProgressBarIncrements(*list);
    std::vector<std::string> employees;
    std::set<std::string> listed;
    for (; !list->IsEOF(); list->MoveNext()) {
        std::string number = OrlanShared::modStringHandler::NzString((*list)["wktrEmployeeNumber"].Value());
        if (listed.insert(number).second) employees.push_back(std::move(number));
    }
    list->MoveFirst();
    StartDayFigures(std::move(employees));

    const support::CommittedStep step(*component.connection);
    OpenWorkfile();
    for (; !list->IsEOF(); list->MoveNext()) {
        const orlan::Date week = orlan::CDate((*list)["wktrWeekEndDate"].Value());
        const std::string employee = orlan::CStr((*list)["wktrEmployeeNumber"].Value());
        // A week without an Available row must not show the one before.
        totals_.available = 0;
        if (options_.sectAvail && !CalculateAvailability(week, employee)) return false;
        if (options_.sectAvail && options_.sectFcast && !CalculateUncommitted(week, employee)) return false;
        if (!CalculateCapacity(week, employee, false)) return false;
        if (!CalculateCapacity(week, employee, true)) return false;
        if (options_.sectFcast && !CalculateUtilisation(week, employee, true)) return false;
        if (options_.sectAct && !CalculateUtilisation(week, employee, false)) return false;
        IncrementProgress();
        if (mbooCancelProcessing) return false;
    }
    orlan::ui::DoEvents();
    return true;
}

void clsHRMFC023::DetermineProgressBarIncrements(orlan::data::Recordset& list) {
    // Without a bar there is nothing to size.
    if (!mobjProgressBar) return;
    try {
        list.MoveLast();
        InitialiseProgress(static_cast<std::int32_t>(list.RecordCount() + 1));
        list.MoveFirst();
        IncrementProgress();
    } catch (...) {
        ReportFailure("-C06", messages::kErrorDeterminingIncrements);
        list.MoveFirst();
    }
}

std::string clsHRMFC023::SectionRowSQL(orlan::Date weekEndDate, const std::string& employeeNumber,
                                       const std::string& sections, const std::string& columns) const {
    const Component& component = ThisComponent();
    return "SELECT " + columns + " FROM " + analysis::kReportTable + " WHERE wktrSectionID IN (" + sections +
           ") AND wktrWeekEndDate = " + support::DateLiteral(component, weekEndDate) +
           " AND wktrEmployeeNumber = " + support::TextLiteral(component, employeeNumber) + " AND " +
           analysis::LogonCondition(component) + " ORDER BY wktrUniqueID";
}

bool clsHRMFC023::CalculateAvailability(orlan::Date weekEndDate, const std::string& employeeNumber) {
    Component& component = ThisComponent();
    totals_.available = 0;
    availableWeekDays_.fill(0);
    try {
        mstrSQL = SectionRowSQL(weekEndDate, employeeNumber, std::to_string(analysis::kAvailable), kTotalsDayColumns);
        support::ScopedRecordset available(component);
        available.OpenDynamic(mstrSQL);
        if (!available.Empty()) {
            const TotalsWorkRow row = ReadTotalsWorkRow(*available);
            availableWeekDays_ = row.days;
            availableWeekDays_[0] = row.total;
            totals_.available = row.total;
        }
        return true;
    } catch (...) {
        ReportFailure("-T92", messages::kErrorCalculatingAvailability);
        return false;
    }
}

double clsHRMFC023::UncommittedPercent(double available, double forecast) {
    if (available == 0) return forecast == 0 ? 0 : -1;
    if (forecast == 0) return 1;
    return (available - forecast) / available;
}

bool clsHRMFC023::CalculateUncommitted(orlan::Date weekEndDate, const std::string& employeeNumber) {
    Component& component = ThisComponent();
    try {
        // Index 0 holds the week's total.
        DayValues forecast{};
        mstrSQL = SectionRowSQL(weekEndDate, employeeNumber, std::to_string(analysis::kForecastLine),
                                "SUM(wktrDate1Hours), SUM(wktrDate2Hours), SUM(wktrDate3Hours), SUM(wktrDate4Hours), "
                                "SUM(wktrDate5Hours), SUM(wktrDate6Hours), SUM(wktrDate7Hours), SUM(wktrTotalHours)");
        mstrSQL.erase(mstrSQL.rfind(" ORDER BY"));
        support::ScopedRecordset sums(component);
        sums.OpenDynamic(mstrSQL);
        if (!sums.Empty()) {
            for (long d = 0; d < 7; ++d)
                forecast[static_cast<std::size_t>(d + 1)] = OrlanShared::modStringHandler::NzDouble(sums->Fields(d).Value());
            forecast[0] = OrlanShared::modStringHandler::NzDouble(sums->Fields(7L).Value());
        }
        DayValues uncommitted{}, percent{};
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
            if (day != orlan::Date() && begin <= day && day <= end) {
                double capacity = 0, available = 0, worked = 0, excluded = 0;
                mobjUtilisation->pReportActualHours(options_.reportActualHours);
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
        if (!(forecast ? options_.sectFcast : options_.sectAct)) return true;
        return AddTotalsToWorkfile(weekEndDate, employeeNumber, days, total,
                                   forecast ? analysis::kForecastCapacity : analysis::kActualCapacity,
                                   messages::kSectionCapacity);
    } catch (...) {
        ReportFailure("-T03", messages::kErrorCalculatingCapacity);
        return false;
    }
}

bool clsHRMFC023::CalculateUtilisation(orlan::Date weekEndDate, const std::string& employeeNumber, bool forecast) {
    Component& component = ThisComponent();
    const std::int16_t billableTM = forecast ? analysis::kForecastBillableTM : analysis::kActualBillableTM;
    const std::int16_t capacitySection = forecast ? analysis::kForecastCapacity : analysis::kActualCapacity;
    double& tmTotal = forecast ? totals_.forecastBillableTM : totals_.actualBillableTM;
    double& agreedTotal = forecast ? totals_.forecastBillableAgreedChg : totals_.actualBillableAgreedChg;
    double& nonBillableTotal = forecast ? totals_.forecastNonBillable : totals_.actualNonBillable;
    double& excludedTotal = forecast ? totals_.forecastExcluded : totals_.actualExcluded;
    tmTotal = agreedTotal = nonBillableTotal = excludedTotal = 0;
    try {
        // The week's category and capacity rows in one read; the first row of a section counts.
        std::string sections;
        for (int s = billableTM; s < billableTM + 4; ++s) sections += std::to_string(s) + ", ";
        mstrSQL = SectionRowSQL(weekEndDate, employeeNumber, sections + std::to_string(capacitySection),
                                std::string("wktrSectionID, ") + kTotalsDayColumns);
        support::ScopedRecordset rows(component);
        rows.OpenDynamic(mstrSQL);
        std::map<int, TotalsWorkRow> first;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const int section = orlan::CInt(rows->Fields(0L).Value());
            if (first.count(section)) continue;
            if (section == billableTM + analysis::kNonBillable || section == billableTM + analysis::kExcludeFromCapacity) {
                // Only their totals are shown; a Null counts 0.
                TotalsWorkRow row;
                row.total = OrlanShared::modStringHandler::NzDouble((*rows)["wktrTotalHours"].Value());
                first.emplace(section, row);
                continue;
            }
            first.emplace(section, [&] {
                TotalsWorkRow row;
                for (long d = 1; d <= 7; ++d)
                    row.days[static_cast<std::size_t>(d)] = orlan::CDbl(rows->Fields(d).Value());
                row.total = orlan::CDbl((*rows)["wktrTotalHours"].Value());
                return row;
            }());
        }
        DayValues utilisation{}, percent{};
        double utilisationTotal = 0, percentTotal = 0;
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
        if (const auto capacity = first.find(capacitySection); capacity != first.end()) {
            for (std::size_t d = 1; d <= 7; ++d)
                percent[d] = mobjUtilisation->pCalculateUtilisationPercent(utilisation[d], capacity->second.days[d]);
            percentTotal = mobjUtilisation->pCalculateUtilisationPercent(utilisationTotal, capacity->second.total);
        }
        const std::int16_t utilisationSection = forecast ? analysis::kForecastUtilisation : analysis::kActualUtilisation;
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

bool clsHRMFC023::AddTotalsToWorkfile(orlan::Date weekEndDate, const std::string& employeeNumber,
                                      const DayValues& days, double total, std::int16_t sectionID,
                                      const std::string& sectionName) {
    try {
        orlan::data::Recordset& row = *mrstWorkfile;
        row.AddNew();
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
            const double figures[7] = {
                totals_.available,
                forecast ? totals_.forecastBillableTM : totals_.actualBillableTM,
                forecast ? totals_.forecastBillableAgreedChg : totals_.actualBillableAgreedChg,
                forecast ? totals_.forecastNonBillable : totals_.actualNonBillable,
                forecast ? totals_.forecastExcluded : totals_.actualExcluded,
                forecast ? totals_.forecastCapacity : totals_.actualCapacity,
                forecast ? totals_.forecastUtilisation : totals_.actualUtilisation};
            const int firstColumn = forecast ? 1 : 8;
            for (int i = 0; i < 7; ++i) row["wktrHoursBilled" + std::to_string(firstColumn + i)] = Variant(figures[i]);
        }
        row.Update();
        return true;
    } catch (...) {
        analysis::CancelUnsavedRow(mrstWorkfile);
        ReportFailure("-T06", messages::kErrorAddingTotals);
        return false;
    }
}

}  // namespace AnalyticsBuilder
