#include "OrlanShared/DeadlockRetry.h"

#include <chrono>
#include <random>
#include <thread>

#include "orlan/data/Errors.h"
#include "orlan/value/RuntimeError.h"

namespace OrlanShared {
namespace {

// Between tries: a short wait that grows, and differs between logons so
// that two victims of one deadlock do not meet again at once.
void WaitBeforeTry(int tried) {
    thread_local std::minstd_rand random(std::random_device{}());
    const int most = 20 << tried;  // 40, 80, 160 ms
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(most / 4, most)(random)));
}

void RollBackTo(orlan::data::Connection& connection, long level) {
    while (connection.IsOpen() && connection.TransactionLevel() > level) connection.RollbackTrans();
}

}  // namespace

std::string WorkInProgressElsewhereMessage(std::string_view step) {
    return "Another logon's work in progress on the same lines kept " + std::string(step) +
           " from finishing, " + std::to_string(kMostDeadlockTries) +
           " times. Nothing of it was kept: try again in a moment.";
}

void RetryingDeadlocks(orlan::data::Connection& connection, std::string_view step,
                       const std::function<void()>& attempt) {
    const long outer = connection.TransactionLevel();
    for (int tried = 1;; ++tried) {
        // What an earlier statement left there must not pass for this attempt's failure.
        connection.Errors().Clear();
        try {
            attempt();
            return;
        } catch (...) {
            if (outer > 0 || !orlan::data::IsDeadlockOrSerializationFailure(connection.Errors())) throw;
            const orlan::data::ErrorCollection errors = connection.Errors();
            RollBackTo(connection, outer);
            if (tried == kMostDeadlockTries) {
                connection.Errors() = errors;
                throw orlan::RuntimeError(kErrWorkInProgressElsewhere, orlan::data::kProviderSource,
                                          WorkInProgressElsewhereMessage(step));
            }
        }
        WaitBeforeTry(tried);
    }
}

}  // namespace OrlanShared
