#pragma once

// One registration function per procedure file.
namespace orlan::procedures {

void RegisterGenericDML();

}  // namespace orlan::procedures
