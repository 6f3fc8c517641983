#include "PrintLayouts/modControlPanel.h"

#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/report/Control.h"
#include "orlan/report/Section.h"

namespace PrintLayouts::modControlPanel {

void SetControlFormats(orlan::report::ActiveReport& layout) {
    try {
        for (const auto& section : layout.AllSections())
            for (const auto& control : section->AllControls())
                if (control->Kind() == orlan::report::ControlKind::TextBox) {
                    SetDateFormat(*control);
                    SetCurrencyFormat(*control);
                }
    } catch (...) {
        modError::ReportCurrent(std::string(messages::kControlPanelCode) + "-001", messages::kControlFormatsError);
    }
}

void SetDateFormat(orlan::report::Control& field) {
    const std::string& format = field.OutputFormat();
    if (format == "dd\\/mm\\/yyyy" || format == "dd/mm/yyyy") field.SetOutputFormat(Env().strOrlanDateEntryFormat);
}

void SetCurrencyFormat(orlan::report::Control& field) {
    const std::string format = field.OutputFormat();
    const Environment& env = Env();
    if (format == "\"Currency\"" || format == "Currency")
        field.SetOutputFormat(env.strOrlanCurrencyFormat);
    else if (format.find('$') != std::string::npos)
        field.SetOutputFormat(format.find('.') != std::string::npos ? env.strOrlanCurrencyFormat
                                                                    : env.strOrlanCurrencyFormatWholeDollar);
}

}  // namespace PrintLayouts::modControlPanel
