#pragma once

namespace orlan::procedures {

// Registers every stored procedure of the system with the data layer, once.
void EnsureRegistered();

}  // namespace orlan::procedures
