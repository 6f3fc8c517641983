#include "SqliteLockWait.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include <soci/sqlite3/soci-sqlite3.h>  // declares the SQLite interface in namespace sqlite_api

#include "StoppingBackend.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

constexpr int kLongestWaitMs = 30000;
// SQLite's own steps: short at first, for a lock that is about to go, then
// a tenth of a second, which is also how soon a stop is seen.
constexpr int kSleepsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// What the sleeps before the given try came to.
int WaitedBefore(int tries) {
    const int steps = static_cast<int>(std::size(kSleepsMs));
    int waited = 0;
    for (int step = 0; step < std::min(tries, steps); ++step) waited += kSleepsMs[step];
    return waited + std::max(tries - steps, 0) * kSleepsMs[steps - 1];
}

}  // namespace

SqliteLockWait::SqliteLockWait(sqlite_api::sqlite3* handle) : handle_(handle) {
    sqlite_api::sqlite3_busy_handler(handle_, &SqliteLockWait::WaitBeforeTry, this);
}

SqliteLockWait::~SqliteLockWait() { sqlite_api::sqlite3_busy_handler(handle_, nullptr, nullptr); }

int SqliteLockWait::WaitBeforeTry(void* state, int triesBefore) {
    auto* wait = static_cast<SqliteLockWait*>(state);
    const bool stopped = interruption::StopRequested();
    wait->endedByTheStop_ = stopped && !interruption::OnAWayOut() && !interruption::OnAnOwnRowsCleanUp();
    if (wait->endedByTheStop_) return 0;
    // What still goes after the stop waits as briefly as on a server, well within the stop's patience.
    const int longest = stopped ? static_cast<int>(StoppingBackend::kAfterTheStopSeconds * 1000) : kLongestWaitMs;
    const int waited = WaitedBefore(triesBefore);
    if (waited >= longest) return 0;
    const int step = kSleepsMs[std::min<std::size_t>(static_cast<std::size_t>(triesBefore), std::size(kSleepsMs) - 1)];
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(step, longest - waited)));
    return 1;
}

}  // namespace orlan::data
