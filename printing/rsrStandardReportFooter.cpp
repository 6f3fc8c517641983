/*
 * Prints a footer subreport with the print time, a confidentiality line and the name of the user's
 * time zone. The three text boxes come from one layout built in code and shared by the instances
 * of the class. Formatting the Detail section fills them, taking UTC from the time-zone module and
 * converting it before it is shown.
 */
#include "PrintLayouts/rsrStandardReportFooter.h"

#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modLoadFormReport.h"
#include "PrintLayouts/modString.h"
#include "PrintLayouts/modSystemTimeZone.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using namespace orlan::report;

ControlDefinition FooterField(const char* name, Twips left, Twips top, Twips width, Alignment alignment) {
    ControlDefinition field;
    field.kind = ControlKind::TextBox;
    field.name = name;
    field.left = left;
    field.top = top;
    field.width = width;
    field.height = 250;
    field.alignment = alignment;
    Font font;
    font.name = "Arial";
    font.size = 8;
    field.font = font;
    return field;
}

// Built on the first call and handed out again after that; a static local is initialised once even
// when threads arrive together, and the const pointee keeps one instance from altering another's
// design.
std::shared_ptr<const LayoutDefinition> FooterLayout() {
    static const std::shared_ptr<const LayoutDefinition> layout = [] {
        auto definition = std::make_shared<LayoutDefinition>();
        definition->name = "rsrStandardReportFooter";
        definition->printWidth = 8505;
        SectionDefinition detail;
        detail.name = "Detail";
        // The second row starts at 256, clear of the first row's height of 250, and ends at 256 +
        // 250 = 506, the height of the section.
        detail.height = 506;
        detail.controls.push_back(FooterField("txtNow", 0, 0, 2268, Alignment::Left));
        detail.controls.push_back(FooterField("txtCompany", 2552, 0, 5670, Alignment::Center));
        detail.controls.push_back(FooterField("txtTimeZoneDisplayString", 0, 256, 8505, Alignment::Left));
        definition->sections.push_back(detail);
        return definition;
    }();
    return layout;
}

}  // namespace

rsrStandardReportFooter::rsrStandardReportFooter() : ActiveReport(FooterLayout()) {
    // The handler holds a bare this, so it is valid for as long as this object stays where it is.
    Sections("Detail").Format = [this] { DetailFormat(); };
}

void rsrStandardReportFooter::ReportStart() { modLoadFormReport::SubReportLoad("SYSRP003", *this); }

void rsrStandardReportFooter::DetailFormat() {
    const Environment& env = Env();
    Controls("txtTimeZoneDisplayString").SetText("Date Times are " + env.strUserTZIDisplayString);
    // An empty company name leaves the box as the layout made it, rather than printing a pair of
    // empty quotes.
    if (!env.vstrCompanyName.empty()) Controls("txtCompany").SetText("Confidential \"" + env.vstrCompanyName + "\"");
    const orlan::Date utc = modSystemTimeZone::GetUTCDate();
    const orlan::Variant user = modSystemTimeZone::ConvertUTCToUserDateTime(orlan::Variant(utc), orlan::Variant::Null());
    orlan::report::Control& now = Controls("txtNow");
    // A conversion that gives no date (Null, or Empty after a failure) prints no time at all.
    now.SetText(user.IsDate()
                    ? orlan::Format(user, env.strOrlanDateEntryFormat) + " " + orlan::Format(user, "Medium Time")
                    : std::string());
    // Reads back the text just set, so one that counts as blank is replaced.
    if (modString::ProcessBlankField(orlan::Variant(now.Text()))) now.SetText("Unavailable");
}

void rsrStandardReportFooter::Error(long number, const std::string& description, bool& cancelDisplay) {
    // The point and message go into the shared state first, because the handler is passed the
    // message stored there.
    State().gstrReportErrorPoint = "SYSRP003-001";
    State().gstrReportErrorMessage = "SYSRP003-001:- Error showing footer subreport." + std::string(orlan::vbCrLf) + description;
    modError::HandleReportError(1, number, State().gstrReportErrorMessage, {messages::kOutputReportDetail});
    cancelDisplay = true;
}

}  // namespace PrintLayouts
