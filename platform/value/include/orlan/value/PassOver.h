#pragma once

namespace orlan {

// Runs one step and passes over any error it raises, for routines that
// decide only on explicit tests afterwards (the classic "On Error Resume Next").
template <typename Step>
void PassOver(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
        // passed over
    }
}

}  // namespace orlan
