#pragma once

// What the routines of the shared modules and of the components have in
// common: SQL literals of the caller's database type, a recordset closed when
// its scope ends, and the error messages whose description follows the text
// directly.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "OrlanShared/Component.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace OrlanShared::support {

// How long the shared modules let one of their stored procedures run.
inline constexpr long kProcedureTimeoutSeconds = 600;

std::string TextLiteral(const Component& component, std::string_view text);
// A date literal: the day only.
std::string DateLiteral(const Component& component, orlan::Date date);
std::string BooleanLiteral(const Component& component, bool value);
std::string NumberLiteral(const Component& component, double value);
std::string NumberLiteral(const Component& component, long value);

inline std::string Point(std::string_view code, std::string_view step) { return std::string(code) + std::string(step); }

// Appends the text and a "?" for the value, and the value to the
// statement's: a statement built piece by piece keeps its marks and values
// in step.
inline void AppendBound(orlan::data::Statement& statement, std::string_view text, orlan::Variant value) {
    statement.sql += text;
    statement.sql += '?';
    statement.parameters.push_back(std::move(value));
}

// A value in a select list has no column to take its type from (PostgreSQL
// takes it for text, which no number column accepts): where one fills a
// column ("INSERT ... SELECT ?, ..."), it is marked typed. A text is typed
// longer than any text column, so that a value too long for its column is
// refused by the column, never cut short by the cast.
inline constexpr const char* kTextValue = "CAST(? AS VARCHAR(8000))";
inline constexpr const char* kWholeNumberValue = "CAST(? AS INTEGER)";

// The logon's user id and PID as the first values of a select list that
// fills a work table, typed as above.
orlan::data::Statement LogonValues(const Component& component);

// A recordset of the component, closed through modDataAccessHandler when the scope ends.
class ScopedRecordset {
public:
    explicit ScopedRecordset(Component& component) : component_(component) {}
    ~ScopedRecordset() { Close(); }
    ScopedRecordset(const ScopedRecordset&) = delete;
    ScopedRecordset& operator=(const ScopedRecordset&) = delete;

    // Each opener also takes the values of a statement whose values are
    // marked with "?", in order (a Statement holds both).
    using Values = modDataAccessHandler::Values;
    void OpenReadOnly(const std::string& sql, const Values& values = {}) {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component_, sql, values, recordset_);
    }
    void OpenReadOnly(const orlan::data::Statement& statement) { OpenReadOnly(statement.sql, statement.parameters); }
    void OpenDynamic(const std::string& sql, const Values& values = {}) {
        modDataAccessHandler::OpenRecordsetDynamic(component_, sql, values, recordset_);
    }
    void OpenDynamic(const orlan::data::Statement& statement) { OpenDynamic(statement.sql, statement.parameters); }
    // Read-only, as the answer of a look-up that a run keeps (orlan/data/KeptAnswers.h).
    void OpenLookUp(const std::string& sql, const Values& values = {});
    void OpenLookUp(const orlan::data::Statement& statement) { OpenLookUp(statement.sql, statement.parameters); }
    // For changes kept in the recordset until UpdateBatch writes them together.
    void OpenForBatch(const std::string& sql, const Values& values = {}) {
        modDataAccessHandler::OpenRecordsetBatchOptimistic(component_, sql, values, recordset_);
    }
    void OpenForBatch(const orlan::data::Statement& statement) { OpenForBatch(statement.sql, statement.parameters); }
    void Close() { if (recordset_) modDataAccessHandler::CloseRecordset(component_, recordset_); }

    orlan::data::Recordset& operator*() const { return *recordset_; }
    orlan::data::Recordset* operator->() const { return recordset_.get(); }
    orlan::data::RecordsetPtr& Ptr() { return recordset_; }
    // Whether it is open and holds no row.
    bool Empty() const { return recordset_->IsEOF() && recordset_->IsBOF(); }

private:
    Component& component_;
    orlan::data::RecordsetPtr recordset_;
};

// A step that writes row by row without a transaction of its own runs inside
// one, so that its writes wait on the disk once and other logons see its rows
// together, at its end. A failing statement inside undoes only itself, so the
// step, not the database, decides what becomes of the rest.
//
// The step commits by calling Commit, and only so. A commit can fail (a full
// disk, a lost session, a busy database); its rows are then not written, and
// that is the step's failure: Commit raises, and the caller reports it under
// the step's own error point and answers its failure, as for any statement of
// the step. A commit in a destructor could only write the failure to the
// event log, and the operation would answer True for rows that were never
// written.
//
// A scope that ends without Commit rolls the step back: the step failed or
// gave up before its end, and its rows go with it. A step whose rules keep
// the rows written before a failure (as they would stand had each been
// written at once) says so by committing on its failure path too
// (CommitKeptBeforeFailure).
//
// Whatever way the step ends, it leaves no level of its own open on the
// connection: a failed commit has undone its level (Connection::CommitTrans),
// and a level left open would take in what the logon writes next, to be
// lost when the connection closes. Nothing that runs on another connection
// (the statement executor) may be called inside it.
class CommittedStep {
public:
    explicit CommittedStep(orlan::data::Connection& connection);
    // Rolls back a step that was not committed.
    ~CommittedStep();
    CommittedStep(const CommittedStep&) = delete;
    CommittedStep& operator=(const CommittedStep&) = delete;

    // Commits the step's rows; raises when that fails, the step then undone.
    void Commit();
    // On a failure path of a step whose rules keep what was written before
    // the failure: commits it; a failing commit goes to report. The caller
    // then reports or rethrows its own failure.
    void CommitKeptBeforeFailure(const std::function<void()>& report);

private:
    // Undoes the step's level and any left open above it.
    void RollBack();

    orlan::data::Connection& connection_;
    long level_;
    bool ended_ = false;
};

// After a failure in a step that keeps its rows' changes for UpdateBatch:
// writes what was kept and commits the step, so that the rows worked out
// before the failure stand as had each been written at once. A failure of
// either goes to report; the caller then rethrows its own.
void WriteKeptBeforeFailure(orlan::data::Recordset& rows, CommittedStep& step, const std::function<void()>& report);

// Reports the error in flight with the message: the error point, the text
// and the description, with no line break between them.
int ReportCurrentErrorRunOn(Component& component, std::string_view errorPoint, std::string_view text,
                            const std::optional<std::string>& detail = std::nullopt);

// A statement for a receiver that takes one text and no values: its values
// written into their marks as literals of the caller's database type,
// through the one literal formatter (which raises for a value it cannot
// write, as when marks and values do not pair up).
std::string WrittenWithLiterals(const Component& component, const orlan::data::Statement& statement);

}  // namespace OrlanShared::support
