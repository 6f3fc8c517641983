#include "CrossTabBuilder/SalesSplitPivots.h"
#include "CrossTabBuilder/messages.h"

namespace CrossTabBuilder {

clsPRJFR004::clsPRJFR004() : SalesSplitPivot(*FindPivot("PRJFR004"), messages::kSplitGenerateText004) {}

}  // namespace CrossTabBuilder
