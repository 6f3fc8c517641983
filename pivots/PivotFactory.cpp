#include "CrossTabBuilder/ProjectPivots.h"
#include "CrossTabBuilder/clsPRJFR021.h"

namespace CrossTabBuilder {

std::unique_ptr<PivotClass> CreatePivotClass(std::string_view pivotId) {
    if (pivotId == "PRJFR007") return std::make_unique<clsPRJFR007>();
    if (pivotId == "PRJFR008") return std::make_unique<clsPRJFR008>();
    if (pivotId == "PRJFR015") return std::make_unique<clsPRJFR015>();
    if (pivotId == "PRJFR016") return std::make_unique<clsPRJFR016>();
    if (pivotId == "PRJFR021") return std::make_unique<clsPRJFR021>();
    return nullptr;
}

}  // namespace CrossTabBuilder
