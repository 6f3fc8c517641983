#include "Support.h"

#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/ModuleSupport.h"

namespace CycleCloser::periodend {

std::string Text(const std::string& value) { return OrlanShared::support::TextLiteral(ThisComponent(), value); }

std::string DayLiteral(orlan::Date date) { return OrlanShared::support::DateLiteral(ThisComponent(), date); }

std::string Flag(bool value) { return OrlanShared::support::BooleanLiteral(ThisComponent(), value); }

std::string Company() { return std::to_string(ThisComponent().vlngCompanyID); }

std::string Point(const char* step) { return OrlanShared::support::Point(messages::kPeriodEndCode, step); }

}  // namespace CycleCloser::periodend
