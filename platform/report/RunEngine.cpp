#include "RunEngine.h"

#include <new>

#include "orlan/ui/MsgBox.h"
#include "orlan/value/Conversions.h"

namespace orlan::report {
namespace {

bool BreaksBefore(const Section& section) {
    return section.NewPage() == NewPage::Before || section.NewPage() == NewPage::BeforeAfter;
}

bool BreaksAfter(const Section& section) {
    return section.NewPage() == NewPage::After || section.NewPage() == NewPage::BeforeAfter;
}

}  // namespace

// Raises the report's error event and, unless the handler cancels it,
// shows the engine's own message. (The event is private to the report.)
class ReportFailures {
public:
    static void Raise(ActiveReport& report, long number, std::string description) {
        bool cancelDisplay = false;
        try {
            report.Error(number, description, cancelDisplay);
        } catch (const std::exception& e) {
            description += "\nThe report's error handling failed as well: " + std::string(e.what());
            cancelDisplay = false;
        }
        if (!cancelDisplay)
            ui::MsgBox("Error " + std::to_string(number) + " in report " + report.Name() + ":\n" + description,
                       ui::vbOKOnly + ui::vbCritical, report.Name());
    }

    // The failure in flight, as its number and description.
    static void RaiseCurrent(ActiveReport& report) {
        try {
            throw;
        } catch (const RuntimeError& e) {
            Raise(report, e.Number(), e.Description());
        } catch (const std::bad_alloc&) {
            Raise(report, orlan::err::OutOfMemory, ClassicErrorDescription(orlan::err::OutOfMemory));
        } catch (const std::exception& e) {
            Raise(report, kInternalError, e.what());
        } catch (...) {
            Raise(report, kInternalError, "An unknown failure");
        }
    }

private:
    static constexpr long kInternalError = 51;
};

RunEngine::RunEngine(ActiveReport& report, Mode mode, std::shared_ptr<ActiveReport> keepAlive)
    : report_(report), mode_(mode), keepAlive_(std::move(keepAlive)), shaper_(TextShaper::ForThread()) {}

RunEngine::Outcome RunEngine::Run() {
    report_.cancelled_ = false;
    report_.pageNumber_ = 0;
    report_.pages_ = std::make_shared<PageCollection>();
    pages_ = std::make_shared<PageCollection>();
    Outcome outcome = Outcome::Completed;
    try {
        Body();
    } catch (const Cancelled&) {
        outcome = Outcome::Cancelled;
    } catch (const Aborted&) {
        outcome = Outcome::Failed;
    } catch (...) {
        report_.canvas_.reset();
        ReportFailures::RaiseCurrent(report_);
        outcome = Outcome::Failed;
    }
    report_.canvas_.reset();
    if (outcome == Outcome::Completed && mode_ == Mode::Paged) report_.pages_ = pages_;
    return outcome;
}

void RunEngine::Body() {
    Raise([&] { report_.ReportStart(); });
    PrepareSections();
    OpenRows();
    if (rowCount_ == 0) {
        bool cancel = false;
        Raise([&] { report_.NoData(cancel); });
        if (cancel) throw Cancelled{};
    }
    PrepareGroups();
    PrepareSummaries();
    const bool paged = mode_ == Mode::Paged;
    if (paged) Raise([&] { report_.Activate(); });

    if (reportHeader_) PrintSection(*reportHeader_);
    for (long row = 0; row < rowCount_; ++row) {
        MoveTo(row);
        for (std::size_t level = static_cast<std::size_t>(breakLevel_[row]); level < headers_.size(); ++level) OpenGroup(level);
        PrintSection(*detail_, true);
        processedRows_ = row + 1;
        const std::size_t next = row + 1 < rowCount_ ? static_cast<std::size_t>(breakLevel_[row + 1]) : 0;
        for (std::size_t level = headers_.size(); level > next; --level) CloseGroup(level - 1);
    }
    if (reportFooter_) PrintSection(*reportFooter_);

    if (paged) {
        EnsurePage();
        FinishPage();
        Raise([&] { report_.Deactivate(); });
    }
    Raise([&] { report_.ReportEnd(); });
}

void RunEngine::PrepareSections() {
    std::vector<Section*> footers;
    for (const auto& owned : report_.sections_) {
        Section* section = owned.get();
        switch (section->Kind()) {
        case SectionKind::ReportHeader: reportHeader_ = section; break;
        case SectionKind::PageHeader: pageHeader_ = section; break;
        case SectionKind::GroupHeader: headers_.push_back(section); break;
        case SectionKind::Detail: detail_ = section; break;
        case SectionKind::GroupFooter: footers.push_back(section); break;
        case SectionKind::PageFooter: pageFooter_ = section; break;
        case SectionKind::ReportFooter: reportFooter_ = section; break;
        }
    }
    footers_.assign(footers.rbegin(), footers.rend());
}

void RunEngine::OpenRows() {
    if (!report_.dataSource_) {
        rowCount_ = 1;
        return;
    }
    rows_ = &report_.dataSource_->Recordset();
    rowCount_ = rows_->RecordCount();
    if (rowCount_ > 0) rows_->MoveFirst();
    rowsAt_ = 0;
}

void RunEngine::MoveTo(long row) {
    currentRow_ = row;
    if (!rows_ || rowCount_ == 0 || row == rowsAt_) return;
    if (row == rowsAt_ + 1) {
        rows_->MoveNext();
    } else {
        rows_->MoveFirst();
        rows_->Move(row);
    }
    rowsAt_ = row;
}

Variant RunEngine::FieldValue(const std::string& field) const {
    if (!rows_ || rowCount_ == 0) return Variant::Null();
    return rows_->Fields(field).Value();
}

void RunEngine::PrepareGroups() {
    const std::size_t levels = headers_.size();
    breakLevel_.assign(static_cast<std::size_t>(rowCount_), static_cast<int>(levels));
    std::vector<Variant> previous(levels);
    for (long row = 0; row < rowCount_; ++row) {
        MoveTo(row);
        int level = row == 0 ? 0 : static_cast<int>(levels);
        for (std::size_t g = 0; g < levels; ++g) {
            const std::string& field = headers_[g]->GroupBy();
            if (field.empty()) continue;
            Variant key = FieldValue(field);
            if (row > 0 && level == static_cast<int>(levels) && !key.Identical(previous[g])) level = static_cast<int>(g);
            previous[g] = std::move(key);
        }
        breakLevel_[row] = level;
    }
    groupStart_.assign(levels, std::vector<long>(static_cast<std::size_t>(rowCount_)));
    groupEnd_.assign(levels, std::vector<long>(static_cast<std::size_t>(rowCount_)));
    for (std::size_t g = 0; g < levels; ++g) {
        for (long row = 0; row < rowCount_; ++row)
            groupStart_[g][row] = breakLevel_[row] <= static_cast<int>(g) ? row : groupStart_[g][row - 1];
        for (long row = rowCount_ - 1; row >= 0; --row)
            groupEnd_[g][row] = row + 1 == rowCount_ || breakLevel_[row + 1] <= static_cast<int>(g) ? row + 1 : groupEnd_[g][row + 1];
    }
    if (rowCount_ > 0) MoveTo(0);
}

void RunEngine::PrepareSummaries() {
    for (const auto& section : report_.sections_) {
        for (const auto& control : section->AllControls()) {
            if (control->Kind() != ControlKind::TextBox || control->Summary() == SummaryKind::None) continue;
            Summary summary;
            for (std::size_t g = 0; g < headers_.size(); ++g)
                if (headers_[g]->Name() == control->SummaryGroup()) summary.level = static_cast<int>(g);
            summary.prefix.assign(static_cast<std::size_t>(rowCount_) + 1, 0);
            summaries_[control.get()] = std::move(summary);
        }
    }
    if (summaries_.empty() || !rows_) return;
    for (long row = 0; row < rowCount_; ++row) {
        MoveTo(row);
        for (auto& [control, summary] : summaries_) {
            const Variant value = FieldValue(control->DataField());
            const double amount = value.IsNull() || value.IsEmpty() ? 0 : CDbl(value);
            summary.prefix[row + 1] = summary.prefix[row] + amount;
        }
    }
    if (rowCount_ > 0) MoveTo(0);
}

Variant RunEngine::SummaryValue(const Control& control, bool inDetail) const {
    const Summary& summary = summaries_.at(&control);
    if (rowCount_ == 0 || !rows_) return 0.0;
    const auto level = static_cast<std::size_t>(summary.level);
    const long start = summary.level < 0 ? 0 : groupStart_[level][currentRow_];
    const long end = summary.level < 0 ? rowCount_ : groupEnd_[level][currentRow_];
    long upTo = end;
    if (control.Summary() == SummaryKind::RunningSum)
        upTo = std::clamp(inDetail ? currentRow_ + 1 : processedRows_, start, end);
    return summary.prefix[static_cast<std::size_t>(upTo)] - summary.prefix[static_cast<std::size_t>(start)];
}

void RunEngine::Bind(Section& section, bool inDetail) {
    for (const auto& owned : section.AllControls()) {
        Control& control = *owned;
        if (control.Kind() != ControlKind::TextBox && control.Kind() != ControlKind::CheckBox) continue;
        if (control.DataField().empty()) continue;
        if (control.Kind() == ControlKind::TextBox && control.Summary() != SummaryKind::None)
            control.Bind(SummaryValue(control, inDetail));
        else
            control.Bind(FieldValue(control.DataField()));
    }
}

SectionLayout RunEngine::Lay(Section& section) {
    return SectionLayout::Lay(section, shaper_, [this](Control& control) { return RunSubReport(control); });
}

void RunEngine::PrintSection(Section& section, bool inDetail) {
    if (mode_ == Mode::Paged) {
        EnsurePage();
        // Before the format event, so that the page being ended sees the
        // values of what printed on it.
        if ((breakPending_ || BreaksBefore(section)) && bodyHasContent_) BreakPage();
        breakPending_ = false;
    }
    Bind(section, inDetail);
    if (section.Format) Raise(section.Format);
    if (!section.Visible()) return;
    SectionLayout layout = Lay(section);
    if (mode_ == Mode::Paged) {
        PlaceOnPages(section, layout, false);
        if (BreaksAfter(section)) breakPending_ = true;
    } else {
        PlaceInFlow(section, layout);
    }
}

void RunEngine::OpenGroup(std::size_t level) {
    openLevels_ = level;
    PrintSection(*headers_[level]);
    openLevels_ = level + 1;
}

void RunEngine::CloseGroup(std::size_t level) {
    PrintSection(*footers_[level]);
    openLevels_ = level;
}

Flow RunEngine::RunSubReport(Control& control) {
    const std::shared_ptr<ActiveReport> child = control.Report();
    if (child->running_)
        RaiseReportError(orlan::err::InvalidProcedureCall, "The report " + child->Name() + " is already running");
    child->parent_ = &report_;
    child->running_ = true;
    RunEngine engine(*child, Mode::Embedded, child);
    Outcome outcome = Outcome::Failed;
    try {
        outcome = engine.Run();
    } catch (...) {
        child->running_ = false;
        throw;
    }
    child->running_ = false;
    switch (outcome) {
    case Outcome::Completed: return engine.TakeFlow();
    case Outcome::Cancelled: return Flow{};
    case Outcome::Failed: break;
    }
    throw Aborted{};
}

void RunEngine::PlaceInFlow(Section& section, SectionLayout& layout) {
    const Twips top = flow_.height;
    if (BreaksBefore(section)) flow_.breaks.push_back(top);
    flow_.cuts.push_back(top);
    // The before-print and after-print events come when the parent places
    // this part of the flow on its page.
    flow_.deferred.push_back({top, [report = keepAlive_, &section] {
                                  try {
                                      if (section.BeforePrint) section.BeforePrint();
                                      if (section.AfterPrint) section.AfterPrint();
                                  } catch (...) {
                                      ReportFailures::RaiseCurrent(*report);
                                      throw Aborted{};
                                  }
                              }});
    flow_.Take(layout.Render(shaper_), 0, top);
    flow_.height = top + layout.Height();
    if (BreaksAfter(section)) flow_.breaks.push_back(flow_.height);
}

}  // namespace orlan::report
