#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Flow.h"
#include "SectionLayout.h"
#include "TextShaper.h"
#include "orlan/report/ActiveReport.h"

namespace orlan::report {

// One run of a layout. Paged, it lays the sections out into pages and
// gives the report its page collection; embedded (a sub-report), it lays
// them out one under the other into a flow that its parent places.
class RunEngine {
public:
    enum class Mode { Paged, Embedded };
    enum class Outcome { Completed, Cancelled, Failed };

    // Thrown through the engine when a handler cancelled the run, and when
    // a sub-report's run failed (its own error event reported it).
    struct Cancelled {};
    struct Aborted {};

    // keepAlive holds an embedded report for the events its flow defers.
    RunEngine(ActiveReport& report, Mode mode, std::shared_ptr<ActiveReport> keepAlive = nullptr);

    Outcome Run();
    Flow TakeFlow() { return std::move(flow_); }

private:
    void Body();
    // Rows: the data control's, or one row without fields when the layout
    // has no data control.
    void OpenRows();
    void MoveTo(long row);
    Variant FieldValue(const std::string& field) const;
    void PrepareSections();
    void PrepareGroups();
    void PrepareSummaries();
    Variant SummaryValue(const Control& control, bool inDetail) const;
    void Bind(Section& section, bool inDetail);

    void PrintSection(Section& section, bool inDetail = false);
    SectionLayout Lay(Section& section);
    Flow RunSubReport(Control& control);
    void OpenGroup(std::size_t level);
    void CloseGroup(std::size_t level);

    // Pages.
    void EnsurePage();
    void StartPage();
    void FinishPage();
    void BreakPage();
    bool FitsOnPage(const SectionLayout& layout) const;
    void PlaceOnPages(Section& section, SectionLayout& layout, bool repeated);
    // A flow being put on pages, part by part.
    struct Placement {
        Flow& flow;
        std::vector<bool> taken;  // items already on a page
        std::size_t nextDeferred = 0;
        bool repeated = false;
    };
    void PlaceFlow(Flow& flow, bool repeated);
    void Emit(Placement& placement, Twips from, Twips to, bool last);
    void PlaceAt(Flow&& flow, Twips top);
    // Embedded.
    void PlaceInFlow(Section& section, SectionLayout& layout);

    // Runs an event handler; a handler that cancelled the run ends it.
    template <typename Handler>
    void Raise(Handler&& handler) {
        handler();
        if (report_.cancelled_) throw Cancelled{};
    }

    ActiveReport& report_;
    Mode mode_;
    std::shared_ptr<ActiveReport> keepAlive_;
    TextShaper& shaper_;

    data::Recordset* rows_ = nullptr;
    long rowCount_ = 0;
    long currentRow_ = 0;
    long rowsAt_ = 0;  // where the recordset stands; handlers read it, they do not move it
    long processedRows_ = 0;  // rows whose detail has been laid out, for running sums

    Section* reportHeader_ = nullptr;
    Section* pageHeader_ = nullptr;
    Section* detail_ = nullptr;
    Section* pageFooter_ = nullptr;
    Section* reportFooter_ = nullptr;
    std::vector<Section*> headers_;  // outermost first
    std::vector<Section*> footers_;  // footers_[g] closes headers_[g]
    std::vector<int> breakLevel_;    // [row]: the outermost group that begins anew at the row
    std::vector<std::vector<long>> groupStart_, groupEnd_;  // [level][row]

    struct Summary {
        int level = -1;  // -1: the whole run
        std::vector<double> prefix;  // prefix[r]: the sum of rows before r
    };
    std::map<const Control*, Summary> summaries_;

    std::shared_ptr<PageCollection> pages_;
    std::shared_ptr<Page> page_;
    std::size_t pagesLaidOut_ = 0;
    std::size_t lastPageItems_ = 0;  // the page before's display items, for the next page's room
    Twips cursorY_ = 0;
    Twips bodyBottom_ = 0;
    bool bodyHasContent_ = false;
    bool breakPending_ = false;
    std::size_t openLevels_ = 0;  // groups whose headers may repeat on a new page
    long lastPlacedRow_ = 0;      // the row of the page's last section, for its footer
    std::optional<SectionLayout> pageHeaderLayout_;
    Twips pageHeaderTop_ = 0;

    Flow flow_;
};

}  // namespace orlan::report
