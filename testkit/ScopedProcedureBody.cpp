#include "orlan/testkit/ScopedProcedureBody.h"

namespace orlan::testkit {

ScopedProcedureBody::ScopedProcedureBody(const std::string& name, data::ProcedureBody body)
    : saved_(*data::FindProcedure(name)) {
    data::ProcedureDefinition replacement = saved_;
    replacement.body = std::move(body);
    data::RegisterProcedure(std::move(replacement));
}

ScopedProcedureBody::~ScopedProcedureBody() { data::RegisterProcedure(saved_); }

}  // namespace orlan::testkit
