#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlan::odbc {

// Data-source look-ups through the unixODBC driver manager, one method per
// classic ODBC call (the single-byte forms) so that a caller can take the
// steps in its own order and look at every return code. The handles free
// themselves when they go out of scope; a connection must go before the
// environment it was allocated on.

// ODBC return codes: callers tell success with information apart.
using SqlReturn = short;
inline constexpr SqlReturn kSuccess = 0;
inline constexpr SqlReturn kSuccessWithInfo = 1;
inline constexpr SqlReturn kError = -1;
inline constexpr SqlReturn kInvalidHandle = -2;
inline constexpr SqlReturn kNoData = 100;

// Success with or without information.
constexpr bool Succeeded(SqlReturn result) { return result == kSuccess || result == kSuccessWithInfo; }

// Environment attribute 200 and its value for ODBC 3 behaviour.
inline constexpr int kAttrOdbcVersion = 200;
inline constexpr long kOdbcVersion3 = 3;

// Information types of GetInfo used by the look-ups.
inline constexpr std::uint16_t kInfoServerName = 13;
inline constexpr std::uint16_t kInfoDatabaseName = 16;

// One diagnostic record of a handle.
struct Diagnostic {
    std::string sqlState;  // five characters, such as "IM002"
    std::int32_t nativeError = 0;
    std::string message;

    // "[IM002] message (native error 0)", for error reports.
    std::string ToString() const;
};

class Environment {
public:
    Environment() = default;
    Environment(Environment&& other) noexcept;
    Environment& operator=(Environment&& other) noexcept;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();

    // SQLAllocHandle(SQL_HANDLE_ENV).
    SqlReturn Allocate();
    // SQLSetEnvAttr / SQLGetEnvAttr with an integer value.
    SqlReturn SetAttribute(int attribute, long value);
    SqlReturn GetAttribute(int attribute, long& value) const;
    // SQLFreeHandle; a handle the driver manager would not free (a connection
    // still open on it) stays, so that it can be freed later.
    SqlReturn Free();

    bool IsAllocated() const noexcept { return handle_ != nullptr; }
    // Diagnostics of the last call on the handle; the first record is the main one.
    std::vector<Diagnostic> Diagnostics() const;
    std::optional<Diagnostic> LastDiagnostic() const;

private:
    friend class Connection;
    void* handle_ = nullptr;
};

class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Disconnects when connected, then frees the handle.
    ~Connection();

    // SQLAllocHandle(SQL_HANDLE_DBC) on the environment.
    SqlReturn Allocate(const Environment& environment);
    // SQLConnect to a data source by name.
    SqlReturn Connect(std::string_view dataSourceName, std::string_view userName, std::string_view password);
    // SQLGetInfo into the caller's buffer of bufferLength bytes; length
    // receives the length of the whole answer, which may be more than fits.
    SqlReturn GetInfo(std::uint16_t infoType, void* buffer, std::int16_t bufferLength, std::int16_t* length);
    // SQLGetInfo of a text into a buffer of bufferLength bytes (at most
    // 32767, the most the call can be told); text receives the characters
    // the buffer holds.
    SqlReturn GetInfo(std::uint16_t infoType, std::size_t bufferLength, std::string& text);
    // SQLDisconnect.
    SqlReturn Disconnect();
    // SQLFreeHandle; a handle the driver manager would not free (still
    // connected) stays, so that it can be freed later.
    SqlReturn Free();

    bool IsAllocated() const noexcept { return handle_ != nullptr; }
    bool IsConnected() const noexcept { return connected_; }
    std::vector<Diagnostic> Diagnostics() const;
    std::optional<Diagnostic> LastDiagnostic() const;

private:
    void* handle_ = nullptr;
    bool connected_ = false;
};

}  // namespace orlan::odbc
