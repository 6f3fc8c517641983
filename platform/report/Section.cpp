/*
 * Builds a section from its design by copying the settings and making one control per definition,
 * in design order, and then looks controls up by exact name. For an unknown name FindControl
 * returns null, while Controls raises an error and so can promise its callers a reference.
 */
#include "orlan/report/Section.h"

#include "orlan/report/ReportErrors.h"

namespace orlan::report {

Section::Section(const SectionDefinition& design, const Font& reportFont)
    : name_(design.name),
      kind_(design.kind),
      height_(design.height),
      visible_(design.visible),
      canGrow_(design.canGrow),
      newPage_(design.newPage),
      groupBy_(design.groupBy),
      repeat_(design.repeat) {
    controls_.reserve(design.controls.size());
    for (const ControlDefinition& control : design.controls) controls_.push_back(std::make_unique<Control>(control, reportFont));
}

Section::~Section() = default;

Control* Section::FindControl(std::string_view name) {
    // If two controls share a name, the first in the list is found.
    for (const auto& control : controls_)
        if (control->Name() == name) return control.get();
    return nullptr;
}

Control& Section::Controls(std::string_view name) {
    if (Control* control = FindControl(name)) return *control;
    RaiseReportError(err::SubscriptOutOfRange, "Section " + name_ + " has no control " + std::string(name));
}

}  // namespace orlan::report
