#include "Flow.h"

#include <algorithm>

namespace orlan::report {
namespace {

struct Mover {
    Twips dx, dy;
    void operator()(TextItem& item) const { Move(item.box); }
    void operator()(LineItem& item) const {
        item.x1 += dx;
        item.x2 += dx;
        item.y1 += dy;
        item.y2 += dy;
    }
    void operator()(RectangleItem& item) const { Move(item.box); }
    void operator()(PictureItem& item) const {
        Move(item.box);
        Move(item.clip);
    }
    void Move(Box& box) const {
        box.left += dx;
        box.top += dy;
    }
};

struct TopFinder {
    Twips operator()(const TextItem& item) const { return item.box.top; }
    Twips operator()(const LineItem& item) const { return std::min(item.y1, item.y2); }
    Twips operator()(const RectangleItem& item) const { return item.box.top; }
    Twips operator()(const PictureItem& item) const { return item.clip.top; }
};

struct BottomFinder {
    Twips operator()(const TextItem& item) const { return item.box.Bottom(); }
    Twips operator()(const LineItem& item) const { return std::max(item.y1, item.y2); }
    Twips operator()(const RectangleItem& item) const { return item.box.Bottom(); }
    Twips operator()(const PictureItem& item) const { return item.clip.Bottom(); }
};

}  // namespace

void Translate(DisplayItem& item, Twips dx, Twips dy) { std::visit(Mover{dx, dy}, item); }

Twips TopOf(const DisplayItem& item) { return std::visit(TopFinder{}, item); }

Twips BottomOf(const DisplayItem& item) { return std::visit(BottomFinder{}, item); }

Twips InkEnd(const Flow& flow, Twips from, Twips to) {
    Twips end = from;
    for (const DisplayItem& item : flow.items) {
        const Twips top = TopOf(item);
        if (top >= from && top < to) end = std::max(end, BottomOf(item));
    }
    return end;
}

void Flow::Take(Flow&& other, Twips dx, Twips dy) {
    for (DisplayItem& item : other.items) {
        Translate(item, dx, dy);
        items.push_back(std::move(item));
    }
    for (Twips cut : other.cuts) cuts.push_back(cut + dy);
    for (Twips pageBreak : other.breaks) breaks.push_back(pageBreak + dy);
    for (Deferred& event : other.deferred) deferred.push_back({event.y + dy, std::move(event.action)});
}

}  // namespace orlan::report
