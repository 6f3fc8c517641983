// The week's fingerprint: what the employee-week's day rows held when the
// logon's grid loaded them. A save, remaining-work save or submission first
// takes the employee-week for its transaction and compares; a week changed
// meanwhile by another logon (or by an approver) is refused whole rather
// than overwritten.
#include <bit>
#include <cstring>

#include <fmt/core.h>

#include "Entry.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/PlanCache.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace entry;
using namespace OrlanShared;
using orlan::Variant;

namespace {

// FNV-1a over the values' types and exact contents.
class Fingerprint {
public:
    void Add(const orlan::Variant& value) {
        const auto type = static_cast<unsigned char>(value.Type());
        Bytes(&type, 1);
        switch (value.Type()) {
            case orlan::VarType::Boolean:
                Whole(value.AsBoolean() ? 1 : 0);
                break;
            case orlan::VarType::Integer:
                Whole(value.AsInteger());
                break;
            case orlan::VarType::Long:
                Whole(value.AsLong());
                break;
            case orlan::VarType::Single:
                Whole(std::bit_cast<std::uint32_t>(value.AsSingle()));
                break;
            case orlan::VarType::Double:
                Whole(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value.AsDouble())));
                break;
            case orlan::VarType::Currency:
                Whole(value.AsCurrency().Scaled());
                break;
            case orlan::VarType::Date:
                Whole(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value.AsDate().Serial())));
                break;
            case orlan::VarType::String: {
                const std::string& text = value.AsString();
                Whole(static_cast<std::int64_t>(text.size()));
                Bytes(text.data(), text.size());
                break;
            }
            default:
                break;
        }
    }
    std::string Text() const { return fmt::format("{:016x}", hash_); }

private:
    void Whole(std::int64_t n) {
        unsigned char bytes[sizeof n];
        std::memcpy(bytes, &n, sizeof n);
        Bytes(bytes, sizeof n);
    }
    void Bytes(const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= static_cast<const unsigned char*>(data)[i];
            hash_ *= 1099511628211ULL;
        }
    }
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// The column of a fingerprint the server worked out.
constexpr const char* kServerFingerprint = "DaysheetFingerprint";

orlan::data::Statement WeekRowCondition(const std::string& employeeNumber, orlan::Date weekEndDate) {
    return {"wkiwSystemUserID = ? AND wkiwSystemPID = ? AND wkiwTimeOrForecastID = ? AND wkiwWeekEndDate = ?"
            " AND wkiwEmployeeNumber = ?",
            {ThisComponent().vstrSystemUserID, ThisComponent().vlngPID, kTimesheetRows, weekEndDate.DatePart(),
             employeeNumber}};
}

// The statement that makes the transaction wait for any other that holds
// the employee-week; none on SQLite, where the transaction began holding the
// database's write lock already.
std::optional<orlan::data::Statement> EmployeeWeekLock(orlan::data::Connection& connection,
                                                        const std::string& employeeNumber, orlan::Date weekEndDate) {
    const std::string key = "DAYSHEET|" + orlan::FoldCase(employeeNumber) + "|" + orlan::IsoDate(weekEndDate);
    switch (connection.Dialect()) {
        case orlan::data::SqlDialect::Sqlite:
            return std::nullopt;
        case orlan::data::SqlDialect::PostgreSql:
            return orlan::data::Statement{"SELECT pg_advisory_xact_lock(hashtext(?))", {key}};
        case orlan::data::SqlDialect::SqlServer:
            return orlan::data::Statement{
                "UPDATE DAYSHEETHEADER SET LastUpdatedBySystemUserID = LastUpdatedBySystemUserID WHERE \"Employee "
                "Number\" = ? "
                "AND \"Week End Date\" = ?",
                {employeeNumber, weekEndDate}};
    }
    return std::nullopt;
}

}  // namespace

std::string clsTimesheetEntry::DaysheetFingerprint(const std::string& employeeNumber, orlan::Date weekEndDate) {
    mstatement = DaysheetFingerprintQuery(employeeNumber, weekEndDate);
    return FingerprintOf(Database().QueryEach({mstatement}).front());
}

orlan::data::Statement clsTimesheetEntry::DaysheetFingerprintQuery(const std::string& employeeNumber,
                                                                   orlan::Date weekEndDate) {
    const std::vector<Variant> week{weekEndDate.DatePart(), employeeNumber};
    // The server hashes each row's version in key order: every write of a
    // row makes a new version of it (a place of its own and the writer's
    // transaction), so the versions tell any change the contents would,
    // without turning some hundred and fifty columns of every row into text
    // (a row another logon rewrote unchanged counts as changed). The rows
    // stay where they are: reading them to hash them here cost more than the save.
    if (Database().Dialect() == orlan::data::SqlDialect::PostgreSql)
        return {std::string("SELECT CAST(hashtextextended(COALESCE(string_agg(CAST(DAYSHEETDETAIL.ctid AS TEXT) || "
                            "CAST(DAYSHEETDETAIL.xmin AS TEXT), '|' "
                            "ORDER BY DAYSHEETDETAIL.\"Item Number\", DAYSHEETDETAIL.\"Todays Date\"), ''), 0) "
                            "AS VARCHAR(20)) AS ") +
                    kServerFingerprint +
                    " FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" = ?"
                    " AND DAYSHEETDETAIL.\"Employee Number\" = ?",
                week};
    return {"SELECT * FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.\"Week End Date\" = ?"
            " AND DAYSHEETDETAIL.\"Employee Number\" = ?"
            " ORDER BY DAYSHEETDETAIL.\"Item Number\", DAYSHEETDETAIL.\"Todays Date\"",
            week};
}

std::string clsTimesheetEntry::FingerprintOf(const orlan::data::QueryResult& answer) {
    if (answer.columns.size() == 1 && orlan::EqualsNoCase(answer.columns.front().name, kServerFingerprint))
        return answer.rows.empty() || answer.rows.front().empty() ? std::string()
                                                                  : orlan::CStr(answer.rows.front().front());
    Fingerprint fingerprint;
    for (const auto& row : answer.rows)
        for (const Variant& value : row) fingerprint.Add(value);
    return fingerprint.Text();
}

void clsTimesheetEntry::RememberLoadedWeek(const std::string& employeeNumber, orlan::Date weekEndDate) {
    // The week the logon holds now replaces the one it held, both sent at once.
    Database().ExecuteEach(
        RememberWeekStatements(employeeNumber, weekEndDate, DaysheetFingerprint(employeeNumber, weekEndDate)));
}

std::vector<orlan::data::Statement> clsTimesheetEntry::RememberWeekStatements(const std::string& employeeNumber,
                                                                             orlan::Date weekEndDate,
                                                                             const std::string& fingerprint) {
    const Component& component = ThisComponent();
    const orlan::data::Statement forget{
        "DELETE FROM wkTimesheetEntryWeek WHERE wkiwSystemUserID = ? AND wkiwSystemPID = ?"
        " AND wkiwTimeOrForecastID = ?",
        {component.vstrSystemUserID, component.vlngPID, kTimesheetRows}};
    mstatement = {"INSERT INTO wkTimesheetEntryWeek (wkiwSystemUserID, wkiwSystemPID, wkiwTimeOrForecastID, "
                  "wkiwWeekEndDate, wkiwEmployeeNumber, wkiwDaysheetFingerprint) VALUES (?, ?, ?, ?, ?, ?)",
                  {component.vstrSystemUserID, component.vlngPID, kTimesheetRows, weekEndDate.DatePart(),
                   employeeNumber, fingerprint}};
    return {forget, mstatement};
}

void clsTimesheetEntry::TakeUnchangedWeek(const std::string& employeeNumber, orlan::Date weekEndDate,
                                          const std::vector<orlan::data::RecordsetOpening>& openings,
                                          orlan::data::AnswersKeptForRun* lookUps) {
    // A week the grid saves is one it holds rows of.
    HoldGridWeek(employeeNumber, weekEndDate);
    // The lock, the week the logon loaded, the week as it stands and the
    // step's recordsets: one round trip, led by the step's statements (all by key) planned once whatever a
    // firm's history does to the planner's figures.
    std::vector<orlan::data::Statement> reads;
    if (auto plan = orlan::data::PlanEachShapeOnceStatement(Database())) reads.push_back(std::move(*plan));
    const std::size_t firstLookUp = reads.size();
    const std::size_t lookUpCount = lookUps ? lookUps->AheadLookUps().size() : 0;
    if (lookUps) reads.insert(reads.end(), lookUps->AheadLookUps().begin(), lookUps->AheadLookUps().end());
    if (auto lock = EmployeeWeekLock(Database(), employeeNumber, weekEndDate)) reads.push_back(std::move(*lock));
    // The week's lines, which the step may rewrite in any order, taken in key order as every writer of lines takes them.
    if (auto lines = TimesheetLineLock(Database(), "DAYSHEETDETAIL.\"Week End Date\" = ? AND "
                                                   "DAYSHEETDETAIL.\"Employee Number\" = ?",
                                       {weekEndDate, employeeNumber}))
        reads.push_back(std::move(*lines));
    mstatement = "SELECT wkiwDaysheetFingerprint FROM wkTimesheetEntryWeek WHERE " +
                 WeekRowCondition(employeeNumber, weekEndDate);
    reads.push_back(mstatement);
    reads.push_back(DaysheetFingerprintQuery(employeeNumber, weekEndDate));
    std::vector<orlan::data::QueryResult> read = orlan::data::QueryAndOpen(ThisComponent().connection, reads, openings);
    if (lookUps)
        lookUps->KeepAheadAnswers({std::make_move_iterator(read.begin() + static_cast<std::ptrdiff_t>(firstLookUp)),
                                   std::make_move_iterator(read.begin() + static_cast<std::ptrdiff_t>(firstLookUp + lookUpCount))});
    const orlan::data::QueryResult& loaded = read[read.size() - 2];
    // A week the logon never loaded has nothing to compare with: it is reloaded too.
    const std::string remembered =
        loaded.rows.empty() || loaded.rows.front().empty() ? std::string() : orlan::CStr(loaded.rows.front().front());
    if (remembered.empty() || remembered != FingerprintOf(read.back()))
        orlan::Raise(orlan::err::InvalidProcedureCall,
                     fmt::format(fmt::runtime(messages::kWeekChangedMeanwhile), employeeNumber, WeekText(weekEndDate)));
}

}  // namespace HoursCapture
