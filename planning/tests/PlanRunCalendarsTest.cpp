#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "PlanMirrorFixture.h"
#include "ProjectScheduler/clsPRPCalendars.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using testing::At;
using testing::D;
using testing::Row;
using orlan::Variant;

const Variant kNoValue = Variant::Null();

}  // namespace
}  // namespace ProjectScheduler
