#include "orlan/interruption/CommitUnderWay.h"

#include <atomic>

namespace orlan::interruption {
namespace {

std::atomic<int> commitsUnderWay{0};

}  // namespace

CommitUnderWay::CommitUnderWay() noexcept { ++commitsUnderWay; }

CommitUnderWay::~CommitUnderWay() { --commitsUnderWay; }

std::string EndedAtOnceLine(const std::string& line) {
    if (commitsUnderWay.load() == 0 || line.empty()) return line;
    const bool ended = line.back() == '\n';
    return line.substr(0, line.size() - (ended ? 1 : 0)) +
           "; a commit was under way: whether the database kept it is not known" + (ended ? "\n" : "");
}

}  // namespace orlan::interruption
