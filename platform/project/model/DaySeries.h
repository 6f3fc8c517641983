#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace orlan::project::model {

// Values by day number, kept sorted; days that were never written hold none.
// Most writes come in day order, so the vector mostly grows at its end.
class DaySeries {
public:
    using Entry = std::pair<long, double>;

    std::optional<double> Get(long day) const {
        const auto it = Find(day);
        if (it == values_.end() || it->first != day) return std::nullopt;
        return it->second;
    }

    void Set(long day, double value) {
        auto it = FindMutable(day);
        if (it != values_.end() && it->first == day) it->second = value;
        else values_.insert(it, {day, value});
    }

    void Erase(long first, long last) {
        values_.erase(FindMutable(first), FindMutable(last + 1));
    }

    // The sum of the days from first to last, and whether any of them holds a value.
    std::pair<double, bool> Sum(long first, long last) const {
        double sum = 0;
        bool any = false;
        for (auto it = Find(first); it != values_.end() && it->first <= last; ++it) {
            sum += it->second;
            any = true;
        }
        return {sum, any};
    }

    double Total() const {
        double sum = 0;
        for (const Entry& e : values_) sum += e.second;
        return sum;
    }

    bool Empty() const { return values_.empty(); }
    std::size_t Size() const { return values_.size(); }
    const std::vector<Entry>& Entries() const { return values_; }
    long FirstDay() const { return values_.front().first; }
    long LastDay() const { return values_.back().first; }
    void Clear() { values_.clear(); }
    void Reserve(std::size_t n) { values_.reserve(n); }
    bool operator==(const DaySeries&) const = default;

private:
    std::vector<Entry>::const_iterator Find(long day) const {
        if (!values_.empty() && values_.back().first < day) return values_.end();
        return std::lower_bound(values_.begin(), values_.end(), day,
                                [](const Entry& e, long d) { return e.first < d; });
    }
    std::vector<Entry>::iterator FindMutable(long day) {
        if (!values_.empty() && values_.back().first < day) return values_.end();
        return std::lower_bound(values_.begin(), values_.end(), day,
                                [](const Entry& e, long d) { return e.first < d; });
    }

    std::vector<Entry> values_;
};

}  // namespace orlan::project::model
