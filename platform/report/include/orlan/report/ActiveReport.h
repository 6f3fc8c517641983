#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/report/DataControl.h"
#include "orlan/report/LayoutDefinition.h"
#include "orlan/report/PageCanvas.h"
#include "orlan/report/PageCollection.h"
#include "orlan/report/PageSettings.h"
#include "orlan/report/ReportErrors.h"
#include "orlan/report/Section.h"

namespace orlan::report {

// A layout and its run. A printed document is a class derived from this
// one: its constructor loads the layout file and sets the sections' event
// handlers; it overrides the report events it handles.
//
// Run() raises, in order: ReportStart; NoData when the data control's
// rows are none (cancel ends the run without output); Activate; for each
// page PageStart, the sections' events as they are laid out, and PageEnd
// once the page is complete (page footer included); Deactivate;
// ReportEnd. An exception that escapes a handler, or an error of the
// engine, raises Error; the run then ends without output.
class ActiveReport {
public:
    // The embedded layout file of that name.
    explicit ActiveReport(std::string_view layoutName);
    explicit ActiveReport(std::shared_ptr<const LayoutDefinition> layout);
    virtual ~ActiveReport();
    ActiveReport(const ActiveReport&) = delete;
    ActiveReport& operator=(const ActiveReport&) = delete;

    const std::string& Name() const { return layout_->name; }
    const LayoutDefinition& Layout() const { return *layout_; }

    // Sections and controls by name (error 9 for a name the layout lacks).
    Section& Sections(std::string_view name);
    const std::vector<std::unique_ptr<Section>>& AllSections() const { return sections_; }
    Control& Controls(std::string_view name);
    Control* FindControl(std::string_view name);

    // The data control the report reads its rows from; error 9 when the
    // layout has none (the report then prints its detail once). While the
    // report runs its recordset stands on the current row: handlers read
    // it and leave it where it stands.
    DataControl& DataSource();
    bool HasDataSource() const { return dataSource_ != nullptr; }

    // The page as the layout and the installation's paper set it; handlers
    // may change it at report start.
    report::PageSettings& PageSettings() { return pageSettings_; }
    Twips PrintWidth() const { return printWidth_; }
    void SetPrintWidth(Twips width) { printWidth_ = width; }

    // Runs the layout; true when it completed with its pages.
    bool Run();
    // The same, handing each page to the taker as soon as it is finished and
    // keeping it no longer: the run holds the page it lays out, however
    // many it makes, and leaves Pages() empty. A run that does not complete
    // has handed on the pages before its end.
    bool Run(PageTaker& taker);
    // Ends the run at the next step; the run gives no pages.
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

    // The pages of the last run that completed (none after a failed or
    // cancelled one). Shared, so a viewer or printer may keep them.
    const std::shared_ptr<PageCollection>& Pages() const { return pages_; }
    // The page being laid out, from 1; 0 before the first.
    int PageNumber() const { return pageNumber_; }
    // The page being finished, for drawing at page end; error 91 outside it.
    PageCanvas& Canvas();

    // Prints the pages of the last run (PrintPages, under the report's
    // name); with prompt the user confirms first. False when there was
    // nothing to print or the user cancelled.
    bool PrintReport(bool prompt);

    // While a sub-report runs: the report whose sub-report control holds it.
    ActiveReport* ParentReport() const { return parent_; }
    // The parent through the interface it offers its sub-reports; error 13
    // when there is no parent or it offers another.
    template <typename Interface>
    Interface& Parent() const {
        auto* parent = dynamic_cast<Interface*>(parent_);
        if (!parent) RaiseReportError(13, "The parent report of " + Name() + " does not offer what it needs");
        return *parent;
    }

protected:
    virtual void ReportStart() {}
    virtual void NoData(bool& cancel) {}
    virtual void PageStart() {}
    virtual void PageEnd() {}
    virtual void ReportEnd() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    // An error of the run: its number and description; setting cancelDisplay
    // stops the engine from showing its own message.
    virtual void Error(long number, const std::string& description, bool& cancelDisplay) {}

private:
    friend class RunEngine;
    friend class ReportFailures;
    void Build();

    std::shared_ptr<const LayoutDefinition> layout_;
    std::vector<std::unique_ptr<Section>> sections_;
    DataControl* dataSource_ = nullptr;
    report::PageSettings pageSettings_;
    Twips printWidth_ = 0;
    bool cancelled_ = false;
    bool running_ = false;
    std::shared_ptr<PageCollection> pages_;
    PageTaker* taker_ = nullptr;  // while a run hands its pages on
    int pageNumber_ = 0;
    std::unique_ptr<PageCanvas> canvas_;
    ActiveReport* parent_ = nullptr;
};

}  // namespace orlan::report
