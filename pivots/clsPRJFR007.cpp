#include "CrossTabBuilder/ProjectPivots.h"

namespace CrossTabBuilder {

clsPRJFR007::clsPRJFR007() : PeriodPivot(*FindPivot("PRJFR007")) {}

}  // namespace CrossTabBuilder
