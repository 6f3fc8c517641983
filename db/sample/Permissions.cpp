#include "SampleBuilder.h"

namespace orlan::sample {

void AddPermissions(const SampleBuilder&) {}

}  // namespace orlan::sample
