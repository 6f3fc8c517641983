// The range restriction: keeps only the employee weeks whose uncommitted,
// overcommitted or utilisation figures reach into the chosen ranges on one
// day at least, or that have any hours at all.
#include <optional>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "AnalysisSupport.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace analysis = timesheetanalysis;
using OrlanShared::Component;
using orlan::Variant;

namespace {

// One measure's inclusive bounds as fractions; none when its All flag is set.
struct AnalysisRestrictionBounds {
    double low = 0, high = 0;
    bool Holds(const Variant& value) const {
        // A day without a figure meets no range, not even one that includes zero.
        if (value.IsNull() || value.IsEmpty()) return false;
        const double fraction = orlan::CDbl(value);
        return low <= fraction && fraction <= high;
    }
};

// A percentage text as a fraction; refuses anything that is no number.
double AnalysisRangeFraction(const std::string& percentage) {
    // Spaces around the number are accepted, so " 85 " gives 0.85. An empty text raises error 13
    // like any other non-number, and the message quotes the text as it was entered.
    const std::string text = orlan::Trim(percentage);
    if (text.empty() || !orlan::IsNumeric(Variant(text)))
        orlan::Raise(13, messages::kRangeNotANumber + std::string("\"") + percentage + "\".");
    return orlan::CDbl(Variant(text)) / 100;
}

std::optional<AnalysisRestrictionBounds> AnalysisRangeBounds(bool all, const std::string& from, const std::string& to) {
    // With the All flag set the two texts are not looked at, so they may be empty or hold no
    // number.
    if (all) return std::nullopt;
    return AnalysisRestrictionBounds{AnalysisRangeFraction(from), AnalysisRangeFraction(to)};
}

}  // namespace

bool clsHRMFC023::pRestrictWorkfileRecords() {
    try {
        return RestrictRecords(false);
    } catch (...) {
        ReportFailure("-R01", messages::kErrorRestricting);
        return false;
    }
}

bool clsHRMFC023::pRestrictWorkfileRecordsZeroValues() {
    try {
        return RestrictRecords(true);
    } catch (...) {
        ReportFailure("-R02", messages::kErrorRestrictingZeroValues);
        return false;
    }
}

// Reads the rows in key order, notes each employee week without a qualifying day and deletes those
// weeks at the end. With zeroValues the test is any non-zero day in any section; otherwise it is
// the chosen ranges, on three sections only.
bool clsHRMFC023::RestrictRecords(bool zeroValues) {
    Component& component = ThisComponent();
    std::optional<AnalysisRestrictionBounds> uncommitted, overcommitted, forecastUtilisation, actualUtilisation;
    if (!zeroValues) {
        // With all four flags set there is no range to test. Going on would find no reason to keep
        // any week and would list every one for removal.
        if (options_.allUncommitted && options_.allOvercommitted && options_.allUtilisation &&
            options_.allActualUtilisation)
            return true;
        // The bounds are converted before any row is read, so a text that is no number ends the
        // call with nothing deleted. A measure whose All flag is set gets no bounds and therefore
        // keeps no week by itself.
        uncommitted = AnalysisRangeBounds(options_.allUncommitted, options_.uncommittedFrom, options_.uncommittedTo);
        // Overcommitment is kept as a negative fraction: 10 to 50 tests -0.5 to -0.1.
        if (const auto over = AnalysisRangeBounds(options_.allOvercommitted, options_.overcommittedFrom, options_.overcommittedTo))
            overcommitted = AnalysisRestrictionBounds{-over->high, -over->low};
        forecastUtilisation = AnalysisRangeBounds(options_.allUtilisation, options_.utilisationFrom, options_.utilisationTo);
        actualUtilisation =
            AnalysisRangeBounds(options_.allActualUtilisation, options_.actualUtilisationFrom, options_.actualUtilisationTo);
    }
    mStatement = {std::string("SELECT wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID, wktrDate1Hours, "
                              "wktrDate2Hours, wktrDate3Hours, wktrDate4Hours, wktrDate5Hours, wktrDate6Hours, "
                              "wktrDate7Hours FROM ") +
                      analysis::kReportTable + " WHERE ",
                  {}};
    // The sort brings the rows of one employee week together, which the key comparison below
    // relies on. In the range mode, a week without a row in the three sections is not read and so
    // is not removed.
    mStatement.Add(analysis::LogonCondition(component))
        .Add(zeroValues ? "" : " AND wktrSectionID IN (4, 11, 20)")
        .Add(" ORDER BY wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID");
    support::ScopedRecordset rows(component);
    rows.OpenReadOnly(mStatement);
    // Must come before keyOf, which reads the current record.
    if (rows.Empty()) return true;

    const auto keyOf = [&] {
        return std::make_pair(orlan::CDate((*rows)["wktrWeekEndDate"].Value()),
                              orlan::CStr((*rows)["wktrEmployeeNumber"].Value()));
    };
    std::pair<orlan::Date, std::string> key = keyOf();
    rows->MoveLast();
    InitialiseProgress(static_cast<std::int32_t>(rows->RecordCount() + 1));
    rows->MoveFirst();
    IncrementProgress();
    mstrRemoveKeys.clear();
    bool keep = false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const auto rowKey = keyOf();
        // A changed key means that the previous employee week is complete, so it is judged now.
        // keep is carried across the sections of a week: one qualifying day in one section is
        // enough.
        if (rowKey != key) {
            if (!keep) mstrRemoveKeys.push_back(key);
            key = rowKey;
            keep = false;
        }
        const int section = orlan::CInt((*rows)["wktrSectionID"].Value());
        for (long d = 1; d <= 7 && !keep; ++d) {
            // Fields are taken by position, counted from 0: week, employee and section are 0 to 2,
            // so day 1 is field 3 and day 7 is field 9. Columns put before the hours in the SELECT
            // would shift this.
            const Variant value = rows->Fields(d + 2).Value();
            if (zeroValues) {
                // Negative hours count as hours too; only zero, Null and Empty do not keep the
                // week.
                keep = !value.IsNull() && !value.IsEmpty() && orlan::CDbl(value) != 0;
            } else if (section == analysis::kUncommittedPercent) {
                // One section serves both measures, told apart by sign. With overcommitment chosen
                // from 10 to 50, a value of -0.2 lies between -0.5 and -0.1 and keeps the week.
                keep = (uncommitted && uncommitted->Holds(value)) || (overcommitted && overcommitted->Holds(value));
            } else if (section == analysis::kForecastUtilisationPercent) {
                keep = forecastUtilisation && forecastUtilisation->Holds(value);
            } else if (section == analysis::kActualUtilisationPercent) {
                keep = actualUtilisation && actualUtilisation->Holds(value);
            }
        }
        IncrementProgress();
        // Deleting starts only after the loop, so a cancelled restriction leaves all rows in
        // place.
        if (mbooCancelProcessing) return false;
    }
    // The last employee week has no following key to trigger its check, so it is judged here.
    if (!keep) mstrRemoveKeys.push_back(key);
    return RemoveListedRecords();
}

// Deletes the listed weeks whole, with the rows of every section and not just the tested ones. The
// first failure ends the loop and is reported here as -R03, so the calling method does not report
// it a second time.
bool clsHRMFC023::RemoveListedRecords() {
    Component& component = ThisComponent();
    try {
        for (const auto& [weekEndDate, employeeNumber] : mstrRemoveKeys) {
            orlan::ui::DoEvents();
            mStatement = {std::string("DELETE FROM ") + analysis::kReportTable + " WHERE ", {}};
            mStatement.Add(analysis::LogonCondition(component))
                .Add(" AND wktrEmployeeNumber = ? AND wktrWeekEndDate = ?", {employeeNumber, weekEndDate.DatePart()});
            OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters);
        }
        return true;
    } catch (...) {
        ReportFailure("-R03", messages::kErrorRemovingRecords);
        return false;
    }
}

}  // namespace AnalyticsBuilder
