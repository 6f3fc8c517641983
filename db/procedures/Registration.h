#pragma once

// One registration function per procedure file.
namespace orlan::procedures {

void RegisterGenericDML();
void RegisterSYSMD069();
void RegisterSYSMD059();
void RegisterSYSMD068();
void RegisterSYSMD067();
void RegisterCOMCL015();
void RegisterSRVMD001();
void RegisterPRJFM074();
void RegisterSYSMD019();
void RegisterSYSMD068Rollback();
void RegisterCUSFC002();

}  // namespace orlan::procedures
