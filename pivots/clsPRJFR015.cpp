#include "CrossTabBuilder/ProjectPivots.h"

namespace CrossTabBuilder {

clsPRJFR015::clsPRJFR015() : PeriodPivot(*FindPivot("PRJFR015")) {}

}  // namespace CrossTabBuilder
