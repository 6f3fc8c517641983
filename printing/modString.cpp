#include "PrintLayouts/modString.h"

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {

namespace modStringHandler {
namespace {

constexpr int kStringType = 8;

// The shared formatter under the database type of the form wanted.
std::string Formatted(const orlan::Variant& value, int sharedCode, const char* dbType) {
    thread_local OrlanShared::Component literals("PrintLayouts literals");
    literals.vstrDBtype = dbType;
    return OrlanShared::modStringHandler::FormatSQLValue(literals, value, sharedCode);
}

int SharedCode(int code) {
    if (code == kTimeOfDay) return OrlanShared::modStringHandler::kTimeOfDay;
    if (code == kDateAndTime) return OrlanShared::modStringHandler::kDateAndTime;
    // The shared month-first date has no code here: its number is any other type.
    if (code == OrlanShared::modStringHandler::kDateMonthFirst || code == OrlanShared::modStringHandler::kTimeOfDay ||
        code == OrlanShared::modStringHandler::kDateAndTime)
        return kStringType;
    return code;
}

}  // namespace

std::string FormatSQLValue(const orlan::Variant& value, int typeCode, bool sqlServerForm) {
    const bool sqlServer = Env().strDBType == OrlanShared::kSqlServer && sqlServerForm;
    return Formatted(value, SharedCode(typeCode), sqlServer ? OrlanShared::kSqlServer : OrlanShared::kMsAccess);
}

}  // namespace modStringHandler

namespace modString {

bool ProcessBlankField(const orlan::Variant& value) {
    try {
        if (value.IsNull() || value.IsEmpty()) return true;
        if (value.IsNumber()) return false;
        return orlan::Trim(orlan::CStr(value)).empty();
    } catch (...) {
        modError::ReportCurrent(std::string(messages::kStringCode) + "-001", messages::kBlankFieldError);
        return false;
    }
}

}  // namespace modString

}  // namespace PrintLayouts
