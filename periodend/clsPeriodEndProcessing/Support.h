#pragma once

// What the parts of clsPeriodEndProcessing share: SQL literals of the
// caller's database type, the class's error points, and the company.
#include <string>

#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CycleCloser::periodend {

std::string Text(const std::string& value);
// The day only.
std::string DayLiteral(orlan::Date date);
std::string Flag(bool value);
// The caller context's company, as plain digits.
std::string Company();

std::string Point(const char* step);

// A run's refusal: shown whatever the caller's display flag.
void ShowRefusal(const char* text);

// A flag as a key text: "Yes", "No", or " " for Null.
std::string YesNo(const orlan::Variant& flag);
// A text as a key text: " " for Null.
std::string OrSpace(const orlan::Variant& text);

// Reports the error in flight under the step, with lastSQL as the detail (a
// duplicate key logged too).
void ReportStepFailure(const std::string& lastSQL, const char* step, const char* text);

// Runs a posting step; a failure is reported under the step, then the run
// learns of it as a Failed, which stops the document being posted.
template <typename Failed, typename Post>
void RunStep(const std::string& lastSQL, const char* step, const char* text, Post post) {
    try {
        post();
    } catch (...) {
        ReportStepFailure(lastSQL, step, text);
        throw Failed{};
    }
}

}  // namespace CycleCloser::periodend
