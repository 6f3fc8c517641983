#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/DayWork.h"

namespace orlan::project::model {

// The dated exceptions of a calendar: ranges of whole days (day numbers of
// the value layer's dates), each with its working time, never overlapping.
// A later edit replaces what an earlier one said for its days; neighbouring
// ranges with the same working time and name are kept as one, so that a
// calendar edited block by block over decades stays small. A range may carry
// the name its plan file gave the exception ("Christmas").
class ExceptionRanges {
public:
    struct Range {
        long first = 0;
        long last = 0;
        DayWork work;
        std::string name;
        bool operator==(const Range&) const = default;
    };

    // Gives the days a working time under a name. Without a name, days that
    // already have that working time are left as they are, name and all.
    void Set(long first, long last, const DayWork& work, std::optional<std::string> name = std::nullopt);
    // The days fall back to the calendar's working week.
    void Clear(long first, long last);
    void ClearAll() { ranges_.clear(); }

    const DayWork* Find(long day) const;
    // The range that holds a day, if any.
    const Range* RangeOf(long day) const;
    // The first range that begins after a day, if any.
    const Range* NextAfter(long day) const;

    std::vector<Range> Ranges() const;
    bool Empty() const { return ranges_.empty(); }
    bool operator==(const ExceptionRanges&) const = default;

private:
    void MergeAround(long first);

    std::map<long, Range> ranges_;  // by first day
};

}  // namespace orlan::project::model
