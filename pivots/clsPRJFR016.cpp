#include "CrossTabBuilder/ProjectPivots.h"

namespace CrossTabBuilder {

clsPRJFR016::clsPRJFR016() : PeriodPivot(*FindPivot("PRJFR016")) {}

}  // namespace CrossTabBuilder
