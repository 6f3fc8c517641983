#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <utility>

#include "DiagnosticRecords.h"
#include "orlan/odbc/Odbc.h"

namespace orlan::odbc {

Environment::Environment(Environment&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Environment& Environment::operator=(Environment&& other) noexcept {
    if (this != &other) {
        Free();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Environment::~Environment() { Free(); }

SqlReturn Environment::Allocate() {
    if (handle_) return kError;  // one handle per object
    return SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle_);
}

SqlReturn Environment::SetAttribute(int attribute, long value) {
    if (!handle_) return kInvalidHandle;
    return SQLSetEnvAttr(handle_, attribute, reinterpret_cast<SQLPOINTER>(static_cast<std::intptr_t>(value)), 0);
}

SqlReturn Environment::GetAttribute(int attribute, long& value) const {
    if (!handle_) return kInvalidHandle;
    SQLINTEGER integer = 0;
    const SQLRETURN result = SQLGetEnvAttr(handle_, attribute, &integer, 0, nullptr);
    if (SQL_SUCCEEDED(result)) value = integer;
    return result;
}

SqlReturn Environment::Free() {
    if (!handle_) return kInvalidHandle;
    const SQLRETURN result = SQLFreeHandle(SQL_HANDLE_ENV, handle_);
    if (SQL_SUCCEEDED(result)) handle_ = nullptr;
    return result;
}

std::vector<Diagnostic> Environment::Diagnostics() const { return ReadDiagnostics(SQL_HANDLE_ENV, handle_); }

std::optional<Diagnostic> Environment::LastDiagnostic() const { return FirstDiagnostic(SQL_HANDLE_ENV, handle_); }

}  // namespace orlan::odbc
