#include "model/ExceptionRanges.h"

#include <algorithm>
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
        if (range.first < first) ranges_.emplace(range.first, Range{range.first, first - 1, range.work, range.name});
        if (range.last > last) {
            ranges_.emplace(last + 1, Range{last + 1, range.last, range.work, range.name});
            break;
        }
    }
}

void ExceptionRanges::Set(long first, long last, const DayWork& work, std::optional<std::string> name) {
    if (last < first) return;
    if (name) {
        Clear(first, last);
        ranges_.emplace(first, Range{first, last, work, std::move(*name)});
        MergeAround(first);
        return;
    }
    std::vector<std::pair<long, long>> changed;
    for (long day = first; day <= last;) {
        const Range* range = RangeOf(day);
        if (range != nullptr && range->work == work) {
            day = range->last + 1;
            continue;
        }
        long end = last;
        if (range != nullptr) end = std::min(end, range->last);
        else if (const Range* next = NextAfter(day)) end = std::min(end, next->first - 1);
        changed.emplace_back(day, end);
        day = end + 1;
    }
    for (const auto& [from, to] : changed) Set(from, to, work, std::string());
}

void ExceptionRanges::MergeAround(long first) {
    auto it = ranges_.find(first);
    if (it != ranges_.begin()) {
        auto before = std::prev(it);
        if (before->second.last + 1 == it->second.first && before->second.work == it->second.work &&
            before->second.name == it->second.name) {
            before->second.last = it->second.last;
            ranges_.erase(it);
            it = before;
        }
    }
    auto after = std::next(it);
    if (after != ranges_.end() && it->second.last + 1 == after->second.first && it->second.work == after->second.work &&
        it->second.name == after->second.name) {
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
