#include "SampleBuilder.h"

namespace orlan::sample {

void AddFinance(const SampleBuilder&) {}

}  // namespace orlan::sample
