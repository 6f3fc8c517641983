#include "orlan/data/StatementCounts.h"

#include <atomic>

#include "backend/Backend.h"

namespace orlan::data {
namespace {

// Relaxed: the totals order nothing, and a connection's own counts are exact.
std::atomic<std::uint64_t> processStatements{0};
std::atomic<std::uint64_t> processRoundTrips{0};

}  // namespace

StatementCounts ProcessStatementCounts() {
    return {processStatements.load(std::memory_order_relaxed), processRoundTrips.load(std::memory_order_relaxed)};
}

void Backend::CountStatement() {
    ++counts_.statements;
    processStatements.fetch_add(1, std::memory_order_relaxed);
}

void Backend::CountRoundTrip() {
    ++counts_.roundTrips;
    processRoundTrips.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace orlan::data
