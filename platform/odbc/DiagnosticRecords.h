#pragma once

#include <optional>
#include <vector>

#include "orlan/odbc/Odbc.h"

namespace orlan::odbc {

// The diagnostic records the last call left on a handle of the given type
// (SQL_HANDLE_ENV, SQL_HANDLE_DBC).
std::vector<Diagnostic> ReadDiagnostics(short handleType, void* handle);
std::optional<Diagnostic> FirstDiagnostic(short handleType, void* handle);

}  // namespace orlan::odbc
