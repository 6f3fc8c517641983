#include "model/ExceptionRanges.h"

#include <iterator>

namespace orlan::project::model {

void ExceptionRanges::Clear(long first, long last) {
    if (last < first) return;
    auto it = ranges_.upper_bound(first);
    if (it != ranges_.begin()) --it;
    while (it != ranges_.end() && it->second.first <= last) {
        Range range = it->second;
        if (range.last < first) {
            ++it;
            continue;
        }
        it = ranges_.erase(it);
        if (range.first < first) ranges_.emplace(range.first, Range{range.first, first - 1, range.work});
        if (range.last > last) {
            ranges_.emplace(last + 1, Range{last + 1, range.last, range.work});
            break;
        }
    }
}

void ExceptionRanges::Set(long first, long last, const DayWork& work) {
    if (last < first) return;
    Clear(first, last);
    ranges_.emplace(first, Range{first, last, work});
    MergeAround(first);
}

void ExceptionRanges::MergeAround(long first) {
    auto it = ranges_.find(first);
    if (it != ranges_.begin()) {
        auto before = std::prev(it);
        if (before->second.last + 1 == it->second.first && before->second.work == it->second.work) {
            before->second.last = it->second.last;
            ranges_.erase(it);
            it = before;
        }
    }
    auto after = std::next(it);
    if (after != ranges_.end() && it->second.last + 1 == after->second.first && it->second.work == after->second.work) {
        it->second.last = after->second.last;
        ranges_.erase(after);
    }
}

const ExceptionRanges::Range* ExceptionRanges::RangeOf(long day) const {
    auto it = ranges_.upper_bound(day);
    if (it == ranges_.begin()) return nullptr;
    --it;
    return it->second.last >= day ? &it->second : nullptr;
}

const DayWork* ExceptionRanges::Find(long day) const {
    const Range* range = RangeOf(day);
    return range ? &range->work : nullptr;
}

const ExceptionRanges::Range* ExceptionRanges::NextAfter(long day) const {
    auto it = ranges_.upper_bound(day);
    return it == ranges_.end() ? nullptr : &it->second;
}

std::vector<ExceptionRanges::Range> ExceptionRanges::Ranges() const {
    std::vector<Range> out;
    out.reserve(ranges_.size());
    for (const auto& [first, range] : ranges_) out.push_back(range);
    return out;
}

}  // namespace orlan::project::model
