#include "orlan/procedures/Procedures.h"

#include <mutex>

#include "Registration.h"

namespace orlan::procedures {

void EnsureRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterGenericDML();
        RegisterSYSMD069();
        RegisterSYSMD059();
        RegisterSYSMD068();
        RegisterSYSMD067();
        RegisterCOMCL015();
        RegisterSRVMD001();
        RegisterPRJFM074();
        RegisterSYSMD019();
        RegisterSYSMD068Rollback();
        RegisterCUSFC002();
    });
}

}  // namespace orlan::procedures
