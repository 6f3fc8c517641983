#pragma once

#include <string>

#include "orlan/data/Procedures.h"

namespace orlan::testkit {

// Another body in place of a stored procedure for a scope; the procedure's
// name and parameters stay, and its own body comes back when the scope ends.
class ScopedProcedureBody {
public:
    ScopedProcedureBody(const std::string& name, data::ProcedureBody body);
    ~ScopedProcedureBody();
    ScopedProcedureBody(const ScopedProcedureBody&) = delete;
    ScopedProcedureBody& operator=(const ScopedProcedureBody&) = delete;

private:
    data::ProcedureDefinition saved_;
};

}  // namespace orlan::testkit
