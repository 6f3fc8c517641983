// spORLAN_GenericDML: runs one data-changing statement on the caller's
// connection; 0 when it ran, else the failure's number and its description.
#include "Registration.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {

namespace {

constexpr long kErrorMessageLength = 2500;

void GenericDML(data::ProcedureContext& call) {
    const Variant& statement = call.Argument("@sql");
    try {
        call.Database().Execute(statement.IsNull() ? std::string() : CStr(statement));
        call.SetReturnValue(0);
    } catch (const RuntimeError& e) {
        call.Argument("@errMsg") = Left(e.Description(), kErrorMessageLength);
        const data::ErrorCollection& errors = call.Database().Errors();
        const long native = errors.Count() > 0 ? errors.Item(0).NativeError : 0;
        call.SetReturnValue(native != 0 ? native : 1);
    }
}

}  // namespace

void RegisterGenericDML() {
    data::RegisterProcedure({"spORLAN_GenericDML",
                             {{"@sql", data::adVarChar, data::adParamInput, 8000},
                              {"@errMsg", data::adVarChar, data::adParamInputOutput, 2500}},
                             GenericDML});
}

}  // namespace orlan::procedures
