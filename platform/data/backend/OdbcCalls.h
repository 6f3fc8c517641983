#pragma once

#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>
#include <string_view>

#include "Backend.h"
#include "orlan/interruption/Cancellation.h"

namespace orlan::data::odbc {

// Texts cross ODBC as UTF-16 (the drivers' wide calls), so that no driver
// converts them through the process's locale.
std::basic_string<SQLWCHAR> Wide(std::string_view utf8);
std::string Utf8(const SQLWCHAR* text, std::size_t length);

// The diagnostics of a failed call on a handle, as a back end's failure:
// the driver's first record gives the SQL state and native number, every
// record its message (the drivers' bracketed names and trailers left out).
BackendError Failure(SQLSMALLINT handleType, SQLHANDLE handle, std::string_view what);
// Raises that failure unless the call succeeded.
void Check(SQLRETURN result, SQLSMALLINT handleType, SQLHANDLE handle, std::string_view what);

// A statement handle of a connection, freed when it goes. A stop cancels
// what it runs.
class StatementHandle {
public:
    explicit StatementHandle(SQLHDBC connection);
    ~StatementHandle();
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    SQLHSTMT Get() const { return handle_; }
    void Check(SQLRETURN result, std::string_view what) const { odbc::Check(result, SQL_HANDLE_STMT, handle_, what); }

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
    std::optional<interruption::Cancellation> cancellation_;
};

}  // namespace orlan::data::odbc
