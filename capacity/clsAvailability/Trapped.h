/*
 * Runs a step's body and, when it throws, reports the failure under the step and returns the
 * caller's failure value instead.
 */
#pragma once

#include "CapacityPlanner/clsAvailability.h"

namespace CapacityPlanner {

template <typename T, typename Body>
T clsAvailability::Trapped(const char* step, const char* text, T failure, Body&& body,
                           std::optional<bool> displayFlag) {
    try {
        return body();
    } catch (...) {
        ReportFailure(step, text, displayFlag);
        return failure;
    }
}

}  // namespace CapacityPlanner
