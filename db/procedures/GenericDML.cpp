// spORLAN_GenericDML: runs one data-changing statement on the caller's
// connection; 0 when it ran, else the failure's number and its description.
#include "orlan/procedures/GenericDML.h"

#include "Registration.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {

namespace {

constexpr long kErrorMessageLength = 2500;

void GenericDML(data::ProcedureContext& call) {
    const Variant& statement = call.Argument("@sql");
    const GenericDMLAnswer answer =
        RunGenericDML(call.Database(), statement.IsNull() ? std::string() : CStr(statement), {});
    if (answer.returnValue != 0) call.Argument("@errMsg") = answer.errMsg;
    call.SetReturnValue(answer.returnValue);
}

}  // namespace

GenericDMLAnswer RunGenericDML(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values) {
    try {
        connection.Execute(sql, values);
        return {};
    } catch (const RuntimeError& e) {
        const data::ErrorCollection& errors = connection.Errors();
        const long native = errors.Count() > 0 ? errors.Item(0).NativeError : 0;
        return {native != 0 ? native : 1, Left(e.Description(), kErrorMessageLength)};
    }
}

void RegisterGenericDML() {
    data::RegisterProcedure({"spORLAN_GenericDML",
                             {{"@sql", data::adVarChar, data::adParamInput, 8000},
                              {"@errMsg", data::adVarChar, data::adParamInputOutput, 2500}},
                             GenericDML});
}

}  // namespace orlan::procedures
