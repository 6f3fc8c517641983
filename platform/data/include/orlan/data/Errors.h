#pragma once

#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Statement.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {

// Sources of the errors the data layer raises; the error handler tells
// database errors apart by them.
inline constexpr const char* kProviderSource = "Microsoft OLE DB Provider for SQL Server";
inline constexpr const char* kRecordsetSource = "ADODB.Recordset";
inline constexpr const char* kFieldSource = "ADODB.Field";
inline constexpr const char* kCommandSource = "ADODB.Command";
inline constexpr const char* kConnectionSource = "ADODB.Connection";

// The SQL state every integrity-constraint violation carries, on every back end.
inline constexpr const char* kIntegrityViolationState = "23000";
// The states of a transaction the server ended to break a deadlock or because
// it could not serialise it with another: the work is sound, its timing was not.
inline constexpr const char* kSerializationFailureState = "40001";
inline constexpr const char* kDeadlockState = "40P01";
// SQL Server's number of a deadlock victim.
inline constexpr long kDeadlockVictimNumber = 1205;
// The description of such a failure, which the step's error point names.
inline constexpr const char* kWorkInProgressElsewhereText =
    "Another logon's work in progress on the same rows: the database undid this step, so that neither waits for "
    "the other for ever. Nothing of it was kept: try again.";

// Error numbers, as the classic data-access library reports them.
namespace dberr {
constexpr long IntegrityViolation = -2147217873;   // a constraint refused the change
constexpr long ErrorsInCommand = -2147217900;      // the statement failed
constexpr long RowNotFoundForUpdate = -2147217864; // optimistic conflict: the row is gone
constexpr long ConnectionFailed = -2147467259;     // the database cannot be reached
constexpr long ProviderNotFound = 3706;            // the connection text names nothing we can open
constexpr long ObjectClosed = 3704;                // operation not allowed when the object is closed
constexpr long ObjectOpen = 3705;                  // operation not allowed when the object is open
constexpr long NotSupportedByLockType = 3251;      // the recordset does not support updating
constexpr long ItemNotFound = 3265;                // no field or parameter of that name or position
constexpr long NotAllowedInContext = 3219;         // operation not allowed in this context
constexpr long ProcedureNotFound = -2147217865;    // no stored procedure of that name
}  // namespace dberr

// The classic errors of an object used in the wrong state or asked for an
// item it does not have, raised with the source of the object that refuses.
[[noreturn]] void RaiseObjectClosed(const char* source);
[[noreturn]] void RaiseObjectOpen(const char* source);
[[noreturn]] void RaiseItemNotFound(const char* source);

// One entry of a connection's errors collection.
struct Error {
    long Number = 0;
    std::string Description;
    std::string Source;
    long NativeError = 0;
    std::string SQLState;
};

// The errors of the last failing operation on a connection.
class ErrorCollection {
public:
    long Count() const { return static_cast<long>(items_.size()); }
    const Error& Item(long index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Clear() { items_.clear(); }
    void Add(Error error) { items_.push_back(std::move(error)); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Error> items_;
};

// Whether the errors are those of a transaction ended by the server as a
// deadlock's victim or as one it could not serialise: run again whole, it
// may well succeed.
bool IsDeadlockOrSerializationFailure(const ErrorCollection& errors);

// The classic error of a change sent on without waiting (Connection::Send)
// that the database refused, raised by the later call that read its answer:
// it carries the change, so that the failure is told with it and not with
// the statement of the call that happened to read it.
class RefusedChangeError : public RuntimeError {
public:
    RefusedChangeError(long number, std::string source, std::string description, Statement change)
        : RuntimeError(number, std::move(source), std::move(description)), change_(std::move(change)) {}
    const Statement& Change() const noexcept { return change_; }

private:
    Statement change_;
};

class Connection;
// The optimistic conflict: the row a change was meant for is gone, or not as
// it was read. Fills the connection's errors as a failing statement does.
[[noreturn]] void RaiseRowChangedSinceRead(Connection& connection);

}  // namespace orlan::data
