#include "DemoSteps.h"

namespace orlan::host::demo {

void ShowFinance(DemoContext&) {}

}  // namespace orlan::host::demo
