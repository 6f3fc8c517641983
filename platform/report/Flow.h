#pragma once

#include <functional>
#include <vector>

#include "orlan/report/PageCollection.h"

namespace orlan::report {

// An event to raise when the part of a flow that holds y reaches its page
// (the before-print and after-print events of a sub-report's sections).
struct Deferred {
    Twips y = 0;
    std::function<void()> action;
};

// Laid-out content in twips from its own top left corner: a section with
// what its sub-reports printed. It may be split between pages at a cut,
// and must be at a break.
struct Flow {
    Twips height = 0;
    std::vector<DisplayItem> items;
    std::vector<Twips> cuts;
    std::vector<Twips> breaks;
    std::vector<Deferred> deferred;

    // Moves another flow's content in, its top left corner at (dx, dy).
    void Take(Flow&& other, Twips dx, Twips dy);
};

void Translate(DisplayItem& item, Twips dx, Twips dy);
// The top of what the item draws, for deciding which page it goes to.
Twips TopOf(const DisplayItem& item);
// The foot of what the item draws.
Twips BottomOf(const DisplayItem& item);
// The lowest foot of the flow's items that begin in [from, to); `from` when none does.
Twips InkEnd(const Flow& flow, Twips from, Twips to);

}  // namespace orlan::report
