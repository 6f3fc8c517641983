#include "orlan/value/ValueSettings.h"

namespace orlan {
namespace {
ValueSettings& Settings() {
    static ValueSettings settings;
    return settings;
}
}  // namespace

const ValueSettings& CurrentValueSettings() { return Settings(); }
void SetValueSettings(const ValueSettings& settings) { Settings() = settings; }

ScopedValueSettings::ScopedValueSettings(const ValueSettings& settings) : saved_(Settings()) {
    Settings() = settings;
}
ScopedValueSettings::~ScopedValueSettings() { Settings() = saved_; }

}  // namespace orlan
