// The class's maintenance-log writer: one "Add" row of "All Fields" to the
// employee or the work calendar log.
#include <algorithm>

#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTimerFunctions.h"
#include "Support.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace OrlanShared;

namespace {

// A refused duplicate is written again this many times, a second apart, so
// that it carries a later time stamp.
constexpr int kDuplicateRetries = 5;
constexpr long kDuplicateWaitSeconds = 1;
// Longer texts are cut, not refused: of a new value of 300 characters the row keeps the first 255,
// while one of 255 or fewer goes in whole.
constexpr long kNewValueLength = 255;
// The integrity-violation answer of the error handler.
constexpr int kIntegrityViolation = 2;

// The match is exact, letter case included. An object outside the table gets the zero date in the
// employee log, whatever date text the caller passed.
bool CarriesEffectiveDate(const std::string& objectID) {
    return std::any_of(std::begin(messages::kEffectiveDateObjects), std::end(messages::kEffectiveDateObjects),
                       [&](const char* object) { return objectID == object; });
}

// The effective date as the log keeps it; the zero date for other objects.
orlan::Date EffectiveDate(bool given, const std::string& text) {
    // The text is converted only when the object carries a date, so other objects may pass any
    // text here. A text that is no date raises before the row is written.
    return given ? orlan::CDate(orlan::Variant(text)) : orlan::Date();
}

}  // namespace

// A failed write is reported here and not passed on. The method returns normally either way, so a
// caller cannot tell from it whether the row was written.
void clsAvailability::WriteMaintenanceLog(const std::string& vstrTableName, const std::string& vstrObjectID,
                                          const std::string& vstrKey, const std::string& vstrEffectiveDate,
                                          const std::string& rstrNewValue) {
    Component& component = ThisComponent();
    const std::string point = availability::Point("-001");
    // The loop has no condition of its own because the returns inside end it. With five retries
    // the row is tried at most six times, retry 0 to 5, with five waits between.
    for (int retry = 0;; ++retry) {
        try {
            AddMaintenanceLogRow(vstrTableName, vstrObjectID, vstrKey, vstrEffectiveDate, rstrNewValue);
            return;
        } catch (...) {
            const ErrObject err = ErrFromCurrentException();
            // A duplicate is reported only once it is given up.
            const bool last = retry == kDuplicateRetries;
            const int answer = modErrorHandler::ReportError(component, point, point + messages::kMaintenanceLogError +
                                                                                  err.Description,
                                                            err, orlan::data::ShownStatement(mstrSQL, mvarSQLValues),
                                                            {std::nullopt, last});
            // Any other error ends the attempts at once, since a later time stamp can only help
            // against a duplicate.
            if (answer != kIntegrityViolation || last) return;
        }
        modTimerFunctions::WaitSeconds(kDuplicateWaitSeconds);
    }
}

void clsAvailability::AddMaintenanceLogRow(const std::string& tableName, const std::string& objectID,
                                           const std::string& key, const std::string& effectiveDate,
                                           const std::string& newValue) {
    Component& component = ThisComponent();
    const bool employeeLog = tableName == messages::kEmployeeMaintenanceLog;
    // A table name cannot be bound as a value and is joined into the SELECT as text, so this check
    // has to come before the statement is built.
    if (!employeeLog && tableName != messages::kWorkCalendarMaintenanceLog)
        orlan::Raise(messages::kErrUnknownMaintenanceLog, "No maintenance log is named " + tableName);
    orlan::data::RecordsetPtr log;
    try {
        // The condition matches no row: the recordset is opened only for its columns, so that
        // AddNew has something to fill, and no existing log rows are read.
        SetSQL({"SELECT " + tableName + ".* FROM " + tableName + " WHERE 1 = 0;", {}});
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstrSQL, log);
        orlan::data::Recordset& row = *log;
        row.AddNew();
        row["ObjectID"] = objectID;
        if (employeeLog) {
            row["EmployeeNumber"] = key;
            row["EmployeeEffectiveDate"] = EffectiveDate(CarriesEffectiveDate(objectID), effectiveDate);
        } else {
            // The calendar log is keyed by number, so a key that does not convert raises here and
            // the new row is never updated into the table.
            row["WorkCalendarID"] = orlan::CLng(orlan::Variant(key));
            row["WorkCalendarDay"] = EffectiveDate(objectID == messages::kCalendarChangeObjectID, effectiveDate);
            row["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
        }
        row["MaintenanceDateTime"] = orlan::Now();
        row["MaintenanceOption"] = messages::kAddOption;
        row["SystemUserID"] = component.vstrSystemUserID;
        row["FieldName"] = messages::kAllFields;
        if (!modStringHandler::IsNullOrEmpty(orlan::Variant(newValue)))
            row["NewFieldValue"] = orlan::Left(newValue, kNewValueLength);
        row.Update();
    } catch (...) {
        // The recordset is closed on this path too, and the rethrow hands the original error to
        // WriteMaintenanceLog, which decides whether to try again.
        modDataAccessHandler::CloseRecordset(component, log);
        throw;
    }
    modDataAccessHandler::CloseRecordset(component, log);
}

}  // namespace CapacityPlanner
