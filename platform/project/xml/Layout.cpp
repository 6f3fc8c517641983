#include "xml/Layout.h"

namespace orlan::project::xml {

using model::SeriesId;
using model::SeriesKind;
using model::SeriesOwner;

int TimephasedType(SeriesOwner owner, SeriesId series) {
    const int k = series.baseline;
    const bool cost = series.kind == SeriesKind::BaselineCost;
    switch (series.kind) {
        case SeriesKind::Work: return owner == SeriesOwner::Assignment ? kRemainingWorkType : -1;
        case SeriesKind::ActualWork: return owner == SeriesOwner::Assignment ? 2 : -1;
        case SeriesKind::BaselineWork:
        case SeriesKind::BaselineCost:
            switch (owner) {
                case SeriesOwner::Assignment: return k == 0 ? (cost ? 5 : 4) : 16 + 6 * (k - 1) + (cost ? 1 : 0);
                case SeriesOwner::Task: return k == 0 ? (cost ? 10 : 9) : 18 + 6 * (k - 1) + (cost ? 1 : 0);
                case SeriesOwner::Resource: return k == 0 ? (cost ? 8 : 7) : 20 + 6 * (k - 1) + (cost ? 1 : 0);
            }
    }
    return -1;
}

std::optional<SeriesId> SeriesOfTimephasedType(SeriesOwner owner, int type) {
    if (owner == SeriesOwner::Assignment) {
        if (type == kRemainingWorkType) return SeriesId{SeriesKind::Work, 0};
        if (type == 2) return SeriesId{SeriesKind::ActualWork, 0};
    }
    const int plainWork = owner == SeriesOwner::Assignment ? 4 : owner == SeriesOwner::Task ? 9 : 7;
    if (type == plainWork) return SeriesId{SeriesKind::BaselineWork, 0};
    if (type == plainWork + 1) return SeriesId{SeriesKind::BaselineCost, 0};
    const int offset = owner == SeriesOwner::Assignment ? 16 : owner == SeriesOwner::Task ? 18 : 20;
    if (type >= 16 && type <= 75 && (type - offset) % 6 >= 0 && (type - offset) % 6 <= 1 && type >= offset) {
        const int k = (type - offset) / 6 + 1;
        if (k >= 1 && k <= 10) return SeriesId{(type - offset) % 6 == 0 ? SeriesKind::BaselineWork : SeriesKind::BaselineCost, k};
    }
    return std::nullopt;
}

int LayoutResourceType(int type) { return type == 0 ? 1 : type == 1 ? 0 : 2; }
int ResourceTypeOfLayout(int type) { return type == 1 ? 0 : type == 0 ? 1 : 2; }

int RateFormat(model::RateUnit unit) {
    switch (unit) {
        case model::RateUnit::Minute: return 1;
        case model::RateUnit::Hour: return 2;
        case model::RateUnit::Day: return 3;
        case model::RateUnit::Week: return 4;
        case model::RateUnit::Month: return 5;
        case model::RateUnit::Year: return 7;
    }
    return 2;
}

model::RateUnit RateUnitOfFormat(long format) {
    switch (format) {
        case 1: return model::RateUnit::Minute;
        case 3: return model::RateUnit::Day;
        case 4: return model::RateUnit::Week;
        case 5: return model::RateUnit::Month;
        case 7: return model::RateUnit::Year;
        default: return model::RateUnit::Hour;
    }
}

int CustomFieldType(const Variant& value) {
    if (value.IsBoolean()) return 4;
    if (value.IsDate()) return 1;
    if (value.IsCurrency()) return 0;
    if (value.IsNumber()) return 5;
    return 7;
}

}  // namespace orlan::project::xml
