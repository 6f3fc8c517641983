#pragma once

#include "HoursCapture/clsTimesheetApproval.h"

namespace HoursCapture {

template <typename T, typename Body>
T clsTimesheetApproval::Trapped(const char* step, const char* text, T failure, Body&& body) {
    try {
        return body();
    } catch (...) {
        ReportFailure(step, text);
        return failure;
    }
}

}  // namespace HoursCapture
