#include "OrlanShared/modTimerFunctions.h"

#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Clock.h"

namespace OrlanShared::modTimerFunctions {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// How long the wait sleeps between two looks at the clock and the forms.
constexpr long kSliceMilliseconds = 10;
// Clock readings are day fractions; a millisecond absorbs their rounding.
constexpr double kReadingTolerance = 1e-3;

}  // namespace

int WaitSeconds(long seconds) {
    const double start = orlan::Timer();
    for (;;) {
        double elapsed = orlan::Timer() - start;
        if (elapsed < 0) elapsed += kSecondsPerDay;  // the clock passed midnight
        if (elapsed + kReadingTolerance >= static_cast<double>(seconds)) return 0;
        orlan::ui::DoEvents();
        orlan::CurrentClock().Sleep(kSliceMilliseconds);
    }
}

}  // namespace OrlanShared::modTimerFunctions
