// The installed Microsoft Project version, and the names of plans: built
// from a project, turned back into a project code, and named by a pool
// attachment.
#include <algorithm>
#include <cctype>

#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modRegistry.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanningSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modProjectResourcePlanning {
namespace {

using detail::Point;

constexpr const char* kCurrentVersionKey = "MSProject.Application\\CurVer";
// "MSProject.Application" and its point come before the version number.
constexpr std::size_t kVersionStart = 22;

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char above 127 can have.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

}  // namespace

// Sets the defaults first, so an unregistered, unreadable or different version leaves both flags
// false and the save format at "12". Version 14 sets both flags, version 12 only the first.
void CheckMSProjectVersion(Component& component) {
    gbooMSProjectVersion12Or14 = false;
    gbooMSProjectVersion14 = false;
    gstrMSProjectSaveFormat = std::string(messages::kSaveFormatPrefix) + "12";
    std::string value;
    try {
        const orlan::Variant registered = OrlanShared::modRegistry::ReadClassesRootValue(kCurrentVersionKey, "");
        if (modStringHandler::IsNullOrEmpty(registered)) return;
        value = orlan::CStr(registered);
        // "MSProject.Application.14" has 22 characters before the number, which leaves "14". The
        // size test keeps substr from throwing on a shorter value.
        const double version = orlan::CDbl(value.size() > kVersionStart ? value.substr(kVersionStart) : std::string());
        if (version == 12) {
            gbooMSProjectVersion12Or14 = true;
        } else if (version == 14) {
            gbooMSProjectVersion12Or14 = true;
            gbooMSProjectVersion14 = true;
            gstrMSProjectSaveFormat = std::string(messages::kSaveFormatPrefix) + "14";
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-MP1"), messages::kCheckVersionError, value);
    }
}

// Only the base name is cleaned: "A/B\C" becomes "A_B_C", and the extension is appended as given.
std::string PlanNameOf(std::string_view baseName, std::string_view extension) {
    std::string name(baseName);
    std::replace_if(name.begin(), name.end(), IsPathSeparator, '_');
    return name + std::string(extension);
}

std::string PlanBaseName(std::string_view projectCode, std::string_view projectTitle) {
    return PlanNameOf(std::string(projectCode) + "-" + std::string(projectTitle), "");
}

std::string PlanName(std::string_view projectCode, std::string_view projectTitle) {
    return PlanBaseName(projectCode, projectTitle) + messages::kPlanExtension;
}

// Separators in the code and title become "_", so they cannot add folders; those of the root stay.
// An empty root gives the bare file name.
std::string PlanFilePath(std::string_view planRootPath, std::string_view projectCode, std::string_view projectTitle) {
    std::string path(planRootPath);
    if (!path.empty() && !IsPathSeparator(path.back())) path += '/';
    return path + PlanName(projectCode, projectTitle);
}

// Accepts the whole attachment or its last path part, ignoring case. For "pool.mpp",
// "C:\Plans\Pool.mpp" matches but "CarPool.mpp" does not, as no separator precedes the name.
bool PoolAttachmentNames(std::string_view attachment, std::string_view poolPlanFileName) {
    // An empty name would otherwise match any attachment that ends in a separator.
    if (poolPlanFileName.empty()) return false;
    const std::string text = Upper(attachment);
    const std::string name = Upper(poolPlanFileName);
    if (text == name) return true;
    return text.size() > name.size() && text.compare(text.size() - name.size(), name.size(), name) == 0 &&
           IsPathSeparator(text[text.size() - name.size() - 1]);
}

// Cuts at the last "-" among the first eight characters: "AB-12-Bridge" gives "AB-12". If there is
// none, a "-" in ninth place ends an eight-character code, so "ABCDEFGH-Title" gives "ABCDEFGH".
// Without a "-" in the first nine characters the result is empty.
std::string TranslatePlanNameToProjectCode(Component&, const std::string& vstrPlanName) {
    const std::string head = vstrPlanName.substr(0, 9);
    std::size_t found = head.find('-');
    if (found == std::string::npos) return {};
    // A later "-" counts only up to the eighth character.
    while (found < 8) {
        const std::size_t next = head.find('-', found + 1);
        if (next == std::string::npos || next >= 8) break;
        found = next;
    }
    return head.substr(0, found);
}

}  // namespace OrlanShared::modProjectResourcePlanning
