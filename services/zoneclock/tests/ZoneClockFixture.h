#pragma once

#include <string>
#include <vector>

#include "ZoneClock/clsTZIApplication.h"
#include "orlan/data/Procedures.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/value/Clock.h"

namespace ZoneClock::testing {

// Zones of the fixture.
enum Zone : long {
    kSydney = 1,    // southern hemisphere, daylight saving
    kBrisbane = 2,  // no daylight saving
    kLondon = 3,    // northern hemisphere, daylight saving
    kNewYork = 4,   // west of UTC, daylight saving
    kNoKeys = 5,    // a display text but no key texts
    kBlank = 6,     // neither
};

// A database with time zones, key texts, work calendars, system users and
// the server's field name; ZoneClock's thread state starts without a
// connection; a clock that stands still.
class ZoneClockTest : public orlan::testkit::ComponentTest {
protected:
    ZoneClockTest();

    std::vector<std::string> EventLines();
    // Whether ZoneClock's connection is closed or gone.
    static bool ConnectionClosed();

    clsTZIApplication tzi;
    std::shared_ptr<orlan::ManualClock> clock;
    orlan::ScopedClock installedClock;
};

using orlan::testkit::ScopedProcedureBody;

// A body that fails as a database error would.
void FailingBody(orlan::data::ProcedureContext& call);

// A day and a time of day.
orlan::Date At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace ZoneClock::testing
