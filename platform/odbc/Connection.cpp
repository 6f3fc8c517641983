/*
 * Owns one ODBC connection handle and takes it through allocating, connecting, disconnecting and
 * freeing, handing ODBC's return codes back to the caller. Allocate has to come first: without a
 * handle, the connecting, querying and releasing calls return kInvalidHandle and do not reach
 * ODBC. The connected_ flag follows successful connects and disconnects, and tells the destructor
 * and the move assignment whether to disconnect before freeing.
 */
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "DiagnosticRecords.h"
#include "orlan/odbc/Odbc.h"

namespace orlan::odbc {
namespace {

// ODBC declares its input text as non-const, hence the cast. The text needs no terminating zero,
// because its length is always passed along.
SQLCHAR* Text(std::string_view text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data())); }

// Capped at 32767, so a longer text cannot turn into a negative length, which ODBC reads as a
// special value such as SQL_NTS.
SQLSMALLINT Length(std::string_view text) {
    return static_cast<SQLSMALLINT>(std::min<std::size_t>(text.size(), std::numeric_limits<SQLSMALLINT>::max()));
}

}  // namespace

// The source is left without a handle, so its destructor frees nothing.
Connection::Connection(Connection&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), connected_(std::exchange(other.connected_, false)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // ODBC does not free a handle that is still connected, so disconnecting comes first.
        if (connected_) Disconnect();
        Free();
        handle_ = std::exchange(other.handle_, nullptr);
        connected_ = std::exchange(other.connected_, false);
    }
    return *this;
}

Connection::~Connection() {
    if (connected_) Disconnect();
    Free();
}

SqlReturn Connection::Allocate(const Environment& environment) {
    if (handle_) return kError;  // one handle per object
    return SQLAllocHandle(SQL_HANDLE_DBC, environment.handle_, &handle_);
}

SqlReturn Connection::Connect(std::string_view dataSourceName, std::string_view userName, std::string_view password) {
    if (!handle_) return kInvalidHandle;
    const SQLRETURN result = SQLConnect(handle_, Text(dataSourceName), Length(dataSourceName), Text(userName),
                                        Length(userName), Text(password), Length(password));
    if (SQL_SUCCEEDED(result)) connected_ = true;
    return result;
}

SqlReturn Connection::GetInfo(std::uint16_t infoType, void* buffer, std::int16_t bufferLength, std::int16_t* length) {
    if (!handle_) return kInvalidHandle;
    return SQLGetInfo(handle_, infoType, buffer, bufferLength, length);
}

SqlReturn Connection::GetInfo(std::uint16_t infoType, std::size_t bufferLength, std::string& text) {
    const auto room = std::min<std::size_t>(bufferLength, std::numeric_limits<std::int16_t>::max());
    std::string buffer(room, '\0');
    std::int16_t length = 0;
    const SqlReturn result = GetInfo(infoType, buffer.data(), static_cast<std::int16_t>(room), &length);
    // On failure the caller's text stays as it was. On success the length may exceed the buffer:
    // with room for 10 and a reported 25, 9 characters are kept.
    if (Succeeded(result)) {
        // A cut answer fills the buffer but for its terminating zero.
        const std::size_t held = room == 0 ? 0 : std::min<std::size_t>(std::max<std::int16_t>(length, 0), room - 1);
        text.assign(buffer.data(), held);
    }
    return result;
}

SqlReturn Connection::Disconnect() {
    if (!handle_) return kInvalidHandle;
    const SQLRETURN result = SQLDisconnect(handle_);
    if (SQL_SUCCEEDED(result)) connected_ = false;
    return result;
}

SqlReturn Connection::Free() {
    if (!handle_) return kInvalidHandle;
    const SQLRETURN result = SQLFreeHandle(SQL_HANDLE_DBC, handle_);
    // After a failed free the handle is kept, so its diagnostics can still be read.
    if (SQL_SUCCEEDED(result)) {
        handle_ = nullptr;
        connected_ = false;
    }
    return result;
}

std::vector<Diagnostic> Connection::Diagnostics() const { return ReadDiagnostics(SQL_HANDLE_DBC, handle_); }

std::optional<Diagnostic> Connection::LastDiagnostic() const { return FirstDiagnostic(SQL_HANDLE_DBC, handle_); }

}  // namespace orlan::odbc
