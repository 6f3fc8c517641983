#include "SampleBuilder.h"

namespace orlan::sample {

void AddTimeZonesAndUsers(const SampleBuilder&) {}

}  // namespace orlan::sample
