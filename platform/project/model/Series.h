#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "model/DaySeries.h"

namespace orlan::project::model {

// What a time-phased series holds. Baseline series carry their baseline
// number, 0 for the plain baseline and 1 to 10.
enum class SeriesKind { Work, ActualWork, BaselineWork, BaselineCost };
enum class SeriesOwner { Task, Resource, Assignment };

struct SeriesId {
    SeriesKind kind = SeriesKind::Work;
    int baseline = 0;
    bool operator==(const SeriesId&) const = default;
    bool IsCost() const { return kind == SeriesKind::BaselineCost; }
};

// The series codes that the time-scaled value requests take, by owner:
// tasks 0 (work), 1 and 6 (baseline work and cost), 485/484 ... 591/590 for
// baselines 1 to 10; assignments 8 (work), 10 (actual work), 16 and 32, and
// 289 + 9(k-1) / 290 + 9(k-1); resources 15 and 17, and 332 + 10k / 333 + 10k.
std::optional<SeriesId> SeriesOfCode(SeriesOwner owner, int code);
int CodeOfSeries(SeriesOwner owner, SeriesId id);

// The values a task, resource or assignment keeps by series.
class SeriesSet {
public:
    const DaySeries* Find(SeriesId id) const {
        for (const auto& [key, series] : series_)
            if (key == id) return &series;
        return nullptr;
    }
    DaySeries& Get(SeriesId id) {
        for (auto& [key, series] : series_)
            if (key == id) return series;
        return series_.emplace_back(id, DaySeries{}).second;
    }
    void Remove(SeriesId id) {
        std::erase_if(series_, [&](const auto& entry) { return entry.first == id; });
    }
    const std::vector<std::pair<SeriesId, DaySeries>>& All() const { return series_; }
    bool operator==(const SeriesSet&) const = default;

private:
    std::vector<std::pair<SeriesId, DaySeries>> series_;
};

}  // namespace orlan::project::model
