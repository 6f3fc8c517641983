// Placing laid-out sections on pages: a section that does not fit moves
// whole to the next page, unless what its sub-reports printed lets it
// split; page header and footer are drawn once the page's body is final.
#include <algorithm>

#include "RunEngine.h"

namespace orlan::report {
namespace {

constexpr Twips kTolerance = 1e-6;

// The last cut above the limit, inside (from, to).
std::optional<Twips> LastCut(const std::vector<Twips>& cuts, Twips from, Twips to, Twips limit) {
    std::optional<Twips> found;
    for (Twips cut : cuts)
        if (cut > from + kTolerance && cut < to - kTolerance && cut <= limit + kTolerance) found = cut;
    return found;
}

// Where the part of a section that begins at `from` ends at the latest:
// at its next page break, else at its bottom.
Twips PartEnd(const std::vector<Twips>& breaks, Twips from, Twips height) {
    for (Twips pageBreak : breaks)
        if (pageBreak > from + kTolerance) return std::min(pageBreak, height);
    return height;
}

}  // namespace

void RunEngine::EnsurePage() {
    if (!page_) StartPage();
}

void RunEngine::StartPage() {
    const PageSettings& settings = report_.pageSettings_;
    page_ = std::make_shared<Page>();
    page_->width = settings.paperWidth;
    page_->height = settings.paperHeight;
    page_->orientation = settings.orientation;
    page_->leftMargin = settings.leftMargin;
    page_->rightMargin = settings.rightMargin;
    page_->topMargin = settings.topMargin;
    page_->bottomMargin = settings.bottomMargin;
    page_->items.reserve(lastPageItems_ == 0 ? 256 : lastPageItems_);
    // A page handed on once finished is not kept.
    if (!report_.taker_) pages_->Add(page_);
    report_.pageNumber_ = static_cast<int>(++pagesLaidOut_);
    cursorY_ = settings.topMargin;
    bodyHasContent_ = false;
    lastPlacedRow_ = currentRow_;
    Raise([&] { report_.PageStart(); });

    pageHeaderLayout_.reset();
    if (pageHeader_) {
        Bind(*pageHeader_, false);
        if (pageHeader_->Format) Raise(pageHeader_->Format);
        if (pageHeader_->Visible()) {
            pageHeaderLayout_ = Lay(*pageHeader_);
            pageHeaderTop_ = cursorY_;
            cursorY_ += pageHeaderLayout_->Height();
        }
    }
    // The page footer's room is kept whether or not it shows.
    bodyBottom_ = settings.paperHeight - settings.bottomMargin - (pageFooter_ ? pageFooter_->Height() : 0);

    for (std::size_t level = 0; level < openLevels_; ++level) {
        Section& header = *headers_[level];
        if (!header.Repeat()) continue;
        Bind(header, false);
        if (header.Format) Raise(header.Format);
        if (!header.Visible()) continue;
        SectionLayout layout = Lay(header);
        PlaceOnPages(header, layout, true);
    }
}

void RunEngine::FinishPage() {
    if (!page_) return;
    const PageSettings& settings = report_.pageSettings_;
    // The page's own sections see the row that printed last on it.
    const long row = currentRow_;
    MoveTo(lastPlacedRow_);

    if (pageHeaderLayout_) {
        if (pageHeader_->BeforePrint) Raise(pageHeader_->BeforePrint);
        PlaceAt(pageHeaderLayout_->Render(shaper_), pageHeaderTop_);
        pageHeaderLayout_.reset();
        if (pageHeader_->AfterPrint) Raise(pageHeader_->AfterPrint);
    }
    if (pageFooter_) {
        Bind(*pageFooter_, false);
        if (pageFooter_->Format) Raise(pageFooter_->Format);
        if (pageFooter_->Visible()) {
            SectionLayout layout = Lay(*pageFooter_);
            if (pageFooter_->BeforePrint) Raise(pageFooter_->BeforePrint);
            PlaceAt(layout.Render(shaper_), settings.paperHeight - settings.bottomMargin - pageFooter_->Height());
            if (pageFooter_->AfterPrint) Raise(pageFooter_->AfterPrint);
        }
    }

    report_.canvas_ = std::make_unique<PageCanvas>(*page_);
    Raise([&] { report_.PageEnd(); });
    report_.canvas_.reset();
    lastPageItems_ = page_->items.size();
    if (report_.taker_) report_.taker_->Take(*page_);
    page_.reset();
    MoveTo(row);
}

void RunEngine::BreakPage() {
    FinishPage();
    StartPage();
}

bool RunEngine::FitsOnPage(const SectionLayout& layout) const {
    if (!bodyHasContent_) return true;
    const Twips available = bodyBottom_ - cursorY_;
    const Twips end = PartEnd(layout.Breaks(), 0, layout.Height());
    if (end <= available + kTolerance) return true;
    // A section that draws nothing needs no room; one that may split (it holds what sub-reports
    // printed) fits when what it draws does, its blank room below ending with the page.
    const std::optional<Twips> ink = layout.InkBottom(end);
    if (!ink || (!layout.Cuts().empty() && *ink <= available + kTolerance)) return true;
    return LastCut(layout.Cuts(), 0, end, available).has_value();
}

void RunEngine::PlaceOnPages(Section& section, SectionLayout& layout, bool repeated) {
    if (!repeated && !FitsOnPage(layout)) BreakPage();
    lastPlacedRow_ = currentRow_;
    if (section.BeforePrint) Raise(section.BeforePrint);
    Flow flow = layout.Render(shaper_);
    PlaceFlow(flow, repeated);
    if (section.AfterPrint) Raise(section.AfterPrint);
}

void RunEngine::PlaceFlow(Flow& flow, bool repeated) {
    std::stable_sort(flow.deferred.begin(), flow.deferred.end(), [](const Deferred& a, const Deferred& b) { return a.y < b.y; });
    Placement placement{flow, std::vector<bool>(flow.items.size(), false), 0, repeated};
    if (repeated) {
        // A header repeated at the top of a page goes there whole.
        Emit(placement, 0, flow.height, true);
        return;
    }
    std::vector<Twips> breaks = flow.breaks;
    std::sort(breaks.begin(), breaks.end());
    Twips from = 0;
    std::size_t nextBreak = 0;
    for (;;) {
        while (nextBreak < breaks.size() && breaks[nextBreak] <= from + kTolerance) {
            if (bodyHasContent_) BreakPage();
            ++nextBreak;
        }
        const Twips end = nextBreak < breaks.size() ? std::min(breaks[nextBreak], flow.height) : flow.height;
        const Twips available = bodyBottom_ - cursorY_;
        Twips to = end;
        bool blankFoot = false;
        if (end - from > available + kTolerance) {
            if ((!flow.cuts.empty() || !flow.breaks.empty() || from > 0 || InkEnd(flow, from, end) <= from) &&
                InkEnd(flow, from, end) <= from + available + kTolerance) {
                // All that is left of a section that may split, or of one that draws nothing, fits: only
                // blank room runs past the page's foot, and ends with the page.
                blankFoot = true;
            } else if (std::optional<Twips> cut = LastCut(flow.cuts, from, end, from + available)) {
                to = *cut;
            } else if (bodyHasContent_) {
                BreakPage();
                continue;
            }
            // Nothing fits even an empty page: it runs over the page's foot.
        }
        const bool last = to >= flow.height - kTolerance;
        Emit(placement, from, to, last);
        if (blankFoot) cursorY_ = std::min(cursorY_, bodyBottom_);
        if (last) return;
        from = to;
        BreakPage();
    }
}

// Puts the part of the flow between from and to (to its end when last) at
// the cursor and raises the events deferred to it.
void RunEngine::Emit(Placement& placement, Twips from, Twips to, bool last) {
    Flow& flow = placement.flow;
    std::vector<bool>& taken = placement.taken;
    const Twips dx = report_.pageSettings_.leftMargin;
    const Twips dy = cursorY_ - from;
    bool drew = false;
    for (std::size_t i = 0; i < flow.items.size(); ++i) {
        if (taken[i] || (!last && TopOf(flow.items[i]) >= to - kTolerance)) continue;
        taken[i] = true;
        Translate(flow.items[i], dx, dy);
        page_->items.push_back(std::move(flow.items[i]));
        drew = true;
    }
    cursorY_ += (last ? flow.height : to) - from;
    if (!placement.repeated && (drew || to > from)) bodyHasContent_ = true;
    std::size_t& next = placement.nextDeferred;
    while (next < flow.deferred.size() && (last || flow.deferred[next].y < to - kTolerance)) flow.deferred[next++].action();
}

void RunEngine::PlaceAt(Flow&& flow, Twips top) {
    const Twips dx = report_.pageSettings_.leftMargin;
    for (DisplayItem& item : flow.items) {
        Translate(item, dx, top);
        page_->items.push_back(std::move(item));
    }
    std::stable_sort(flow.deferred.begin(), flow.deferred.end(), [](const Deferred& a, const Deferred& b) { return a.y < b.y; });
    for (Deferred& event : flow.deferred) event.action();
}

}  // namespace orlan::report
