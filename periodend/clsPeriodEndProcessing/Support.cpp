#include "Support.h"

#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"

namespace CycleCloser::periodend {

std::string Text(const std::string& value) { return OrlanShared::support::TextLiteral(ThisComponent(), value); }

std::string DayLiteral(orlan::Date date) { return OrlanShared::support::DateLiteral(ThisComponent(), date); }

std::string Flag(bool value) { return OrlanShared::support::BooleanLiteral(ThisComponent(), value); }

std::string Company() { return std::to_string(ThisComponent().vlngCompanyID); }

std::string Point(const char* step) { return OrlanShared::support::Point(messages::kPeriodEndCode, step); }

void ShowRefusal(const char* text) {
    orlan::ui::MsgBox(text, orlan::ui::vbOKOnly + orlan::ui::vbCritical, messages::kTitle);
}

std::string YesNo(const orlan::Variant& flag) {
    if (flag.IsNull()) return " ";
    return orlan::CBool(flag) ? "Yes" : "No";
}

std::string OrSpace(const orlan::Variant& text) { return text.IsNull() ? " " : orlan::CStr(text); }

void ReportStepFailure(const std::string& lastSQL, const char* step, const char* text) {
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), Point(step), text, lastSQL,
                                                     {std::nullopt, true});
}

}  // namespace CycleCloser::periodend
