#include "DemoSteps.h"

namespace orlan::host::demo {

void BuildPermissions(DemoContext&) {}

}  // namespace orlan::host::demo
