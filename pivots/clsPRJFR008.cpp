#include "CrossTabBuilder/ProjectPivots.h"

namespace CrossTabBuilder {

clsPRJFR008::clsPRJFR008() : PeriodPivot(*FindPivot("PRJFR008")) {}

}  // namespace CrossTabBuilder
