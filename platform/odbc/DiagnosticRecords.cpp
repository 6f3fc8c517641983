/*
 * Reads the diagnostic records ODBC keeps for a handle into Diagnostic values and formats them as
 * text. FirstDiagnostic takes the front of what ReadDiagnostics returns, so both give the same
 * cleaned messages, and a null handle gives none.
 */
#include "DiagnosticRecords.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

#include <fmt/format.h>

namespace orlan::odbc {

std::vector<Diagnostic> ReadDiagnostics(short handleType, void* handle) {
    std::vector<Diagnostic> records;
    if (!handle) return records;
    // ODBC numbers records from 1; the first call that does not succeed, normally for lack of
    // another record, ends the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        // Ask for the length first so that long driver messages are not cut.
        SQLRETURN result = SQLGetDiagRec(handleType, handle, record, state, &nativeError, nullptr, 0, &length);
        if (!SQL_SUCCEEDED(result)) break;
        // One byte more for the terminating zero: a message of 20 characters gets 21 bytes and is
        // cut back to 20 below.
        std::string message(static_cast<std::size_t>(length) + 1, '\0');
        result = SQLGetDiagRec(handleType, handle, record, state, &nativeError,
                               reinterpret_cast<SQLCHAR*>(message.data()), static_cast<SQLSMALLINT>(message.size()),
                               &length);
        if (!SQL_SUCCEEDED(result)) break;
        message.resize(std::min(static_cast<std::size_t>(length), message.size() - 1));
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
        records.push_back(Diagnostic{reinterpret_cast<const char*>(state), nativeError, std::move(message)});
    }
    return records;
}

std::optional<Diagnostic> FirstDiagnostic(short handleType, void* handle) {
    // Reading does not remove the records, so they can be read again until the handle's next ODBC
    // call.
    auto records = ReadDiagnostics(handleType, handle);
    if (records.empty()) return std::nullopt;
    return std::move(records.front());
}

std::string Diagnostic::ToString() const {
    return fmt::format("[{}] {} (native error {})", sqlState, message, nativeError);
}

}  // namespace orlan::odbc
