#include "CrossTabBuilder/SalesSplitPivots.h"
#include "CrossTabBuilder/messages.h"

namespace CrossTabBuilder {

clsPRJFR005::clsPRJFR005() : SalesSplitPivot(*FindPivot("PRJFR005"), messages::kSplitGenerateText005) {}

}  // namespace CrossTabBuilder
