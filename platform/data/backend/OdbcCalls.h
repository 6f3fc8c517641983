#pragma once

#include <sql.h>
#include <sqlext.h>

#include <atomic>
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
// what it runs; whatever fails on it after that (the statement, or the
// cursor the driver closed) fails as the stop's cancel.
class StatementHandle {
public:
    explicit StatementHandle(SQLHDBC connection);
    ~StatementHandle();
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;
    SQLHSTMT Get() const { return handle_; }
    // The failure of a call on the handle.
    BackendError Failure(std::string_view what) const;
    void Check(SQLRETURN result, std::string_view what) const {
        if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) throw Failure(what);
    }

private:
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
    std::atomic<bool> cancelled_{false};
    std::optional<interruption::Cancellation> cancellation_;
};

}  // namespace orlan::data::odbc
