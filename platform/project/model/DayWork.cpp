#include "model/DayWork.h"

#include <algorithm>

namespace orlan::project::model {

int DayWork::Minutes() const {
    int total = 0;
    for (const Shift& s : shifts) total += s.to - s.from;
    return total;
}

int DayWork::MinutesFrom(int minute) const {
    int total = 0;
    for (const Shift& s : shifts)
        if (s.to > minute) total += s.to - std::max(s.from, minute);
    return total;
}

std::optional<int> DayWork::NextWorkingMinute(int minute) const {
    for (const Shift& s : shifts) {
        if (s.to <= minute) continue;
        return std::max(s.from, minute);
    }
    return std::nullopt;
}

DayWork NonWorkingDay() { return {}; }

DayWork DefaultWorkingDay() { return DayWork{{{480, 720}, {780, 1020}}}; }

DayWork WorkOfSlots(const std::array<ShiftSlot, 5>& slots) {
    DayWork work;
    for (const ShiftSlot& slot : slots) {
        if (!slot.start || !slot.finish) continue;
        const int from = *slot.start;
        const int to = *slot.finish == 0 ? kMinutesPerDay : *slot.finish;
        if (to > from) work.shifts.push_back({from, to});
    }
    std::sort(work.shifts.begin(), work.shifts.end(), [](const Shift& a, const Shift& b) { return a.from < b.from; });
    // Overlapping shifts count their common minutes once.
    std::vector<Shift> merged;
    for (const Shift& s : work.shifts) {
        if (!merged.empty() && s.from <= merged.back().to) merged.back().to = std::max(merged.back().to, s.to);
        else merged.push_back(s);
    }
    work.shifts = std::move(merged);
    return work;
}

WeekDay::WeekDay(const DayWork& work) {
    for (std::size_t i = 0; i < work.shifts.size() && i < slots_.size(); ++i) {
        slots_[i].start = work.shifts[i].from;
        slots_[i].finish = work.shifts[i].to == kMinutesPerDay ? 0 : work.shifts[i].to;
    }
    Refresh();
}

void WeekDay::SetStart(int shift, int minute) {
    slots_.at(static_cast<std::size_t>(shift - 1)).start = minute;
    Refresh();
}

void WeekDay::SetFinish(int shift, int minute) {
    slots_.at(static_cast<std::size_t>(shift - 1)).finish = minute;
    Refresh();
}

void WeekDay::ClearShift(int shift) {
    slots_.at(static_cast<std::size_t>(shift - 1)) = {};
    Refresh();
}

void WeekDay::SetWorking(bool working) {
    if (working == Working()) return;
    *this = working ? WeekDay(DefaultWorkingDay()) : WeekDay();
}

void WeekDay::Refresh() { work_ = WorkOfSlots(slots_); }

}  // namespace orlan::project::model
