#include "model/Series.h"

#include <array>

namespace orlan::project::model {
namespace {

// Baseline 1 to 10 work series of tasks; each cost series is one less.
constexpr std::array<int, 10> kTaskBaselineWork = {485, 496, 507, 518, 529, 547, 558, 569, 580, 591};

int AssignmentBaselineWork(int k) { return 289 + 9 * (k - 1); }
int ResourceBaselineWork(int k) { return 332 + 10 * k; }

}  // namespace

std::optional<SeriesId> SeriesOfCode(SeriesOwner owner, int code) {
    switch (owner) {
        case SeriesOwner::Task:
            if (code == 0) return SeriesId{SeriesKind::Work, 0};
            if (code == 1) return SeriesId{SeriesKind::BaselineWork, 0};
            if (code == 6) return SeriesId{SeriesKind::BaselineCost, 0};
            for (int k = 1; k <= 10; ++k) {
                if (code == kTaskBaselineWork[static_cast<std::size_t>(k - 1)]) return SeriesId{SeriesKind::BaselineWork, k};
                if (code == kTaskBaselineWork[static_cast<std::size_t>(k - 1)] - 1) return SeriesId{SeriesKind::BaselineCost, k};
            }
            break;
        case SeriesOwner::Assignment:
            if (code == 8) return SeriesId{SeriesKind::Work, 0};
            if (code == 10) return SeriesId{SeriesKind::ActualWork, 0};
            if (code == 16) return SeriesId{SeriesKind::BaselineWork, 0};
            if (code == 32) return SeriesId{SeriesKind::BaselineCost, 0};
            for (int k = 1; k <= 10; ++k) {
                if (code == AssignmentBaselineWork(k)) return SeriesId{SeriesKind::BaselineWork, k};
                if (code == AssignmentBaselineWork(k) + 1) return SeriesId{SeriesKind::BaselineCost, k};
            }
            break;
        case SeriesOwner::Resource:
            if (code == 15) return SeriesId{SeriesKind::BaselineWork, 0};
            if (code == 17) return SeriesId{SeriesKind::BaselineCost, 0};
            for (int k = 1; k <= 10; ++k) {
                if (code == ResourceBaselineWork(k)) return SeriesId{SeriesKind::BaselineWork, k};
                if (code == ResourceBaselineWork(k) + 1) return SeriesId{SeriesKind::BaselineCost, k};
            }
            break;
    }
    return std::nullopt;
}

int CodeOfSeries(SeriesOwner owner, SeriesId id) {
    const int k = id.baseline;
    switch (owner) {
        case SeriesOwner::Task:
            switch (id.kind) {
                case SeriesKind::Work: return 0;
                case SeriesKind::ActualWork: return -1;
                case SeriesKind::BaselineWork: return k == 0 ? 1 : kTaskBaselineWork[static_cast<std::size_t>(k - 1)];
                case SeriesKind::BaselineCost: return k == 0 ? 6 : kTaskBaselineWork[static_cast<std::size_t>(k - 1)] - 1;
            }
            break;
        case SeriesOwner::Assignment:
            switch (id.kind) {
                case SeriesKind::Work: return 8;
                case SeriesKind::ActualWork: return 10;
                case SeriesKind::BaselineWork: return k == 0 ? 16 : AssignmentBaselineWork(k);
                case SeriesKind::BaselineCost: return k == 0 ? 32 : AssignmentBaselineWork(k) + 1;
            }
            break;
        case SeriesOwner::Resource:
            switch (id.kind) {
                case SeriesKind::BaselineWork: return k == 0 ? 15 : ResourceBaselineWork(k);
                case SeriesKind::BaselineCost: return k == 0 ? 17 : ResourceBaselineWork(k) + 1;
                default: return -1;
            }
    }
    return -1;
}

}  // namespace orlan::project::model
