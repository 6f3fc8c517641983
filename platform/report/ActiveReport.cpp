#include "orlan/report/ActiveReport.h"

#include "RunEngine.h"
#include "orlan/report/LayoutFile.h"
#include "orlan/report/Printer.h"
#include "orlan/report/ReportSettings.h"

namespace orlan::report {
namespace {

PageSettings SettingsOf(const LayoutDefinition& layout) {
    PaperDimensions paper;
    if (layout.paperWidth) {
        paper = {*layout.paperWidth, *layout.paperHeight};
    } else {
        const std::string name = layout.paper.empty() ? ReadReportSettings().paper : layout.paper;
        const std::optional<PaperDimensions> known = PaperSize(name);
        if (!known)
            RaiseReportError(err::InvalidPropertyValue,
                             "The paper setting ReportPaper '" + name + "' is none of A3, A4, A5, Letter, Legal");
        paper = *known;
    }
    PageSettings settings;
    settings.orientation = layout.orientation;
    const bool landscape = layout.orientation == Orientation::Landscape;
    settings.paperWidth = landscape ? paper.height : paper.width;
    settings.paperHeight = landscape ? paper.width : paper.height;
    settings.leftMargin = layout.marginLeft;
    settings.rightMargin = layout.marginRight;
    settings.topMargin = layout.marginTop;
    settings.bottomMargin = layout.marginBottom;
    return settings;
}

}  // namespace

ActiveReport::ActiveReport(std::string_view layoutName) : ActiveReport(LoadEmbeddedLayout(layoutName)) {}

ActiveReport::ActiveReport(std::shared_ptr<const LayoutDefinition> layout)
    : layout_(std::move(layout)), pages_(std::make_shared<PageCollection>()) {
    Build();
}

ActiveReport::~ActiveReport() = default;

void ActiveReport::Build() {
    for (const SectionDefinition& design : layout_->sections) sections_.push_back(std::make_unique<Section>(design, layout_->font));
    for (const auto& section : sections_) {
        for (const auto& control : section->AllControls()) {
            if (control->Kind() != ControlKind::DataControl) continue;
            if (layout_->dataControl.empty() || control->Name() == layout_->dataControl) dataSource_ = &control->Data();
        }
    }
    pageSettings_ = SettingsOf(*layout_);
    printWidth_ = layout_->printWidth.value_or(pageSettings_.paperWidth - pageSettings_.leftMargin - pageSettings_.rightMargin);
}

Section& ActiveReport::Sections(std::string_view name) {
    for (const auto& section : sections_)
        if (section->Name() == name) return *section;
    RaiseReportError(err::SubscriptOutOfRange, "Report " + Name() + " has no section " + std::string(name));
}

Control* ActiveReport::FindControl(std::string_view name) {
    for (const auto& section : sections_)
        if (Control* control = section->FindControl(name)) return control;
    return nullptr;
}

Control& ActiveReport::Controls(std::string_view name) {
    if (Control* control = FindControl(name)) return *control;
    RaiseReportError(err::SubscriptOutOfRange, "Report " + Name() + " has no control " + std::string(name));
}

DataControl& ActiveReport::DataSource() {
    if (!dataSource_) RaiseReportError(err::SubscriptOutOfRange, "Report " + Name() + " has no data control");
    return *dataSource_;
}

PageCanvas& ActiveReport::Canvas() {
    if (!canvas_) RaiseReportError(91, "Report " + Name() + " draws on its page only at the page's end");
    return *canvas_;
}

bool ActiveReport::PrintReport(bool prompt) { return PrintPages(*pages_, Name(), prompt); }

bool ActiveReport::Run() {
    if (running_) RaiseReportError(orlan::err::InvalidProcedureCall, "The report " + Name() + " is already running");
    running_ = true;
    parent_ = nullptr;
    RunEngine engine(*this, RunEngine::Mode::Paged);
    RunEngine::Outcome outcome = RunEngine::Outcome::Failed;
    try {
        outcome = engine.Run();
    } catch (...) {
        running_ = false;
        taker_ = nullptr;
        throw;
    }
    running_ = false;
    taker_ = nullptr;
    return outcome == RunEngine::Outcome::Completed;
}

bool ActiveReport::Run(PageTaker& taker) {
    if (running_) RaiseReportError(orlan::err::InvalidProcedureCall, "The report " + Name() + " is already running");
    taker_ = &taker;
    return Run();
}

}  // namespace orlan::report
