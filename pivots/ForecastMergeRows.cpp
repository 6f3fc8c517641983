#include "ForecastMergeRows.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

// The key columns as the load reads them. The billable flag is read as the
// key condition's "= 1" and "= 0" see it, so that a stored value of another
// kind matches neither.
constexpr const char* kLoadColumns =
    "wkgpUniqueID, wkgpTextField8, wkgpTextField10, wkgpTextField11, wkgpDateField1, wkgpDateField2, "
    "CASE WHEN wkgpCheckBoxField1 = 1 THEN 1 WHEN wkgpCheckBoxField1 = 0 THEN 0 END AS BillableFlag, "
    "wkgpTextField12, wkgpTextField13, wkgpNumericField1, wkgpDoubleField2";

bool TextMatches(const orlan::Variant& stored, const orlan::Variant& wanted) {
    if (wanted.IsNull()) return stored.IsNull();
    return !stored.IsNull() && orlan::CompareTextNoCase(orlan::CStr(stored), orlan::CStr(wanted)) == 0;
}

// A date to the second; empty for Null.
std::string DateText(const orlan::Variant& value) {
    return value.IsNull() ? std::string() : orlan::IsoDateTime(orlan::CDate(value));
}

bool DateMatches(const orlan::Variant& stored, const orlan::Variant& wanted) {
    if (wanted.IsNull()) return stored.IsNull();
    return !stored.IsNull() && DateText(stored) == DateText(wanted);
}

bool NumberMatches(const orlan::Variant& stored, double wanted) {
    return !stored.IsNull() && orlan::CDbl(stored) == wanted;
}

// The flag a written row holds: 1 or 0, Null for none.
orlan::Variant StoredFlag(const orlan::Variant& value) {
    if (value.IsNull()) return value;
    return orlan::Variant(static_cast<std::int32_t>(modStringHandler::VariantToBoolean(value) ? 1 : 0));
}

}  // namespace

std::string ForecastMergeRows::BucketOf(const orlan::Variant& employee, const orlan::Variant& serviceDate) const {
    // A Null employee or day gets a bucket no text folds to.
    const std::string name = employee.IsNull() ? std::string("\x01") : orlan::FoldCase(orlan::CStr(employee));
    return name + '\x02' + (serviceDate.IsNull() ? std::string("\x01") : DateText(serviceDate));
}

void ForecastMergeRows::Add(Row row) {
    buckets_[BucketOf(row.key.employee, row.key.serviceDate)].push_back(rows_.size());
    rows_.push_back(std::move(row));
}

void ForecastMergeRows::Load(const orlan::data::Statement& logonCondition) {
    Component& component = ThisComponent();
    support::ScopedRecordset stored(component);
    stored.OpenReadOnly(std::string("SELECT ") + kLoadColumns + " FROM wkGenericPivotMapping WHERE " + logonCondition.sql +
                            " ORDER BY wkgpUniqueID",
                        logonCondition.parameters);
    for (; !stored->IsEOF(); stored->MoveNext()) {
        orlan::data::Recordset& row = *stored;
        Row loaded;
        loaded.id = orlan::CLng(row["wkgpUniqueID"].Value());
        loaded.key = {row["wkgpTextField8"].Value(),  row["wkgpTextField10"].Value(), row["wkgpTextField11"].Value(),
                      row["wkgpDateField1"].Value(),  row["wkgpDateField2"].Value(),  row["BillableFlag"].Value(),
                      row["wkgpTextField12"].Value(), row["wkgpTextField13"].Value(), row["wkgpNumericField1"].Value()};
        loaded.forecastWork = row["wkgpDoubleField2"].Value();
        Add(std::move(loaded));
    }
    written_ = rows_.size();
}

bool ForecastMergeRows::Matches(const Key& stored, orlan::data::Recordset& forecast) const {
    const bool billable = modStringHandler::VariantToBoolean(forecast["Billable"].Value());
    if (!TextMatches(stored.project, forecast["Project Code"].Value()) ||
        !TextMatches(stored.employee, forecast["Employee"].Value()) ||
        !TextMatches(stored.service, forecast["Service"].Value()) ||
        !DateMatches(stored.weekEnd, forecast["Week End Date"].Value()) ||
        !DateMatches(stored.serviceDate, forecast["Service Date"].Value()) ||
        !NumberMatches(stored.billable, billable ? 1 : 0))
        return false;
    const orlan::Variant workId = forecast["Work Id"].Value();
    if (workId.IsNull()) {
        if (!stored.workType.IsNull() || !stored.workId.IsNull()) return false;
    } else if (!TextMatches(stored.workType, forecast["Work Type"].Value()) || !TextMatches(stored.workId, workId)) {
        return false;
    }
    const orlan::Variant task = forecast["Task ID"].Value();
    return task.IsNull() ? stored.task.IsNull() : NumberMatches(stored.task, orlan::CLng(task));
}

void ForecastMergeRows::Merge(orlan::data::Recordset& forecast, const orlan::Variant& units) {
    const auto bucket = buckets_.find(BucketOf(forecast["Employee"].Value(), forecast["Service Date"].Value()));
    if (bucket != buckets_.end()) {
        for (const std::size_t index : bucket->second) {
            Row& row = rows_[index];
            if (!Matches(row.key, forecast)) continue;
            // No hours add nothing: they never wipe the hours already added.
            if (!units.IsNull()) {
                row.forecastWork = orlan::Variant(modStringHandler::NzDouble(row.forecastWork) + orlan::CDbl(units));
                row.changed = true;
            }
            return;
        }
    }
    Row added;
    added.key = {forecast["Project Code"].Value(), forecast["Employee"].Value(),   forecast["Service"].Value(),
                 forecast["Week End Date"].Value(), forecast["Service Date"].Value(), StoredFlag(forecast["Billable"].Value()),
                 forecast["Work Type"].Value(),    forecast["Work Id"].Value(),    forecast["Task ID"].Value()};
    added.forecastWork = units;
    for (const PivotColumn& column : pivot_.columns)
        added.columns.push_back(column.sourceColumn == "ActualWork" || column.sourceColumn == "ForecastWork"
                                    ? orlan::Variant()
                                    : forecast[column.sourceColumn].Value());
    Add(std::move(added));
}

void ForecastMergeRows::Write() {
    Component& component = ThisComponent();
    for (std::size_t index = 0; index < written_; ++index) {
        Row& row = rows_[index];
        if (!row.changed) continue;
        component.connection->Execute("UPDATE wkGenericPivotMapping SET wkgpDoubleField2 = ? WHERE wkgpUniqueID = ?",
                                      {row.forecastWork, orlan::Variant(static_cast<std::int32_t>(row.id))});
        row.changed = false;
    }
    if (written_ == rows_.size()) return;
    // One empty updatable view of the work table takes every added row.
    support::ScopedRecordset added(component);
    modDataAccessHandler::OpenRecordsetKeysetOptimistic(
        component, "SELECT wkGenericPivotMapping.* FROM wkGenericPivotMapping WHERE 1 = 0;", added.Ptr());
    for (; written_ < rows_.size(); ++written_) {
        Row& row = rows_[written_];
        orlan::data::Recordset& work = *added;
        work.AddNew();
        work["wkgpSystemUserID"] = orlan::Variant(component.vstrSystemUserID);
        work["wkgpSystemPID"] = orlan::Variant(static_cast<std::int32_t>(component.vlngPID));
        work["wkgpObjectID"] = orlan::Variant(pivot_.pivotId);
        for (std::size_t c = 0; c < pivot_.columns.size(); ++c) {
            const PivotColumn& column = pivot_.columns[c];
            if (column.sourceColumn == "ActualWork")
                work[column.workColumn] = orlan::Variant(0.0);
            else if (column.sourceColumn == "ForecastWork")
                work[column.workColumn] = row.forecastWork;
            else
                work[column.workColumn] = row.columns[c];
        }
        work.Update();
        row.changed = false;
    }
}

}  // namespace CrossTabBuilder
