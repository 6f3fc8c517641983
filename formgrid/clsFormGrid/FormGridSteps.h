#pragma once

#include <string>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "TableBinder/TableBinder.h"
#include "TableBinder/messages.h"
#include "orlan/ui/EventLog.h"

// How the form grid's members report or go over a failing step.
namespace TableBinder::formgridsteps {

// Reports the error in flight under the form grid's error point for the step.
inline void ReportFormGridError(const char* step, const char* text) {
    OrlanShared::modErrorHandler::ReportCurrentError(
        ThisComponent(), OrlanShared::support::Point(messages::kFormGridCode, step), text);
}

// One step of a member that goes on past a failure: the failure is written
// to the event log as gone over. True when the step ran through.
template <typename Step>
bool RunPastFailure(const char* what, Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        orlan::ui::WriteCaughtFailure(std::string("TableBinder: ") + what);
        return false;
    }
}

}  // namespace TableBinder::formgridsteps
