#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlan/report/Picture.h"
#include "orlan/report/Units.h"

namespace orlan::report {

// What a run leaves: pages, each a display list in twips from the paper's
// top left corner, which every output (PDF, page images, RTF, workbook,
// viewer, printer) draws the same way.

struct Box {
    Twips left = 0, top = 0, width = 0, height = 0;
    Twips Right() const { return left + width; }
    Twips Bottom() const { return top + height; }
};

// One line of a text as the layout broke it: its text, and where it starts
// (after alignment) and its top, from the top left corner of its box.
struct TextLine {
    std::string text;
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
};

struct TextItem {
    std::string control;  // the control that printed it
    Box box;
    Font font;
    Color color;
    std::optional<Color> background;
    Alignment alignment = Alignment::Left;
    Twips lineHeight = 0;
    std::vector<TextLine> lines;  // only the lines that fit the box
};

enum class PenStyle { Solid, Dash, Dot };

struct LineItem {
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Twips width = 15;
    Color color;
    PenStyle style = PenStyle::Solid;
};

struct RectangleItem {
    Box box;
    Twips lineWidth = 15;  // 0: no border
    Color lineColor;
    std::optional<Color> fill;
};

struct PictureItem {
    Box box;  // where the picture is drawn, after sizing
    Box clip;  // the control's box
    std::shared_ptr<const Picture> picture;
};

using DisplayItem = std::variant<TextItem, LineItem, RectangleItem, PictureItem>;

struct Page {
    Twips width = 0;
    Twips height = 0;
    Orientation orientation = Orientation::Portrait;
    Twips leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    std::vector<DisplayItem> items;
};

// What takes each page of a run as soon as the run has finished it (a file
// written page by page): the run then keeps none of them.
class PageTaker {
public:
    virtual ~PageTaker() = default;
    virtual void Take(const Page& page) = 0;
};

// The pages of a run, shared: a viewer, a printer and exports hold the
// same pages.
class PageCollection {
public:
    std::size_t Count() const { return pages_.size(); }
    bool Empty() const { return pages_.empty(); }
    const Page& Item(std::size_t index) const;
    Page& Item(std::size_t index);
    std::shared_ptr<Page> Shared(std::size_t index) const;

    // Appends a page, or inserts it before the page at index (Count() appends).
    void Add(std::shared_ptr<Page> page);
    void Insert(std::size_t index, std::shared_ptr<Page> page);
    void Clear() { pages_.clear(); }

    auto begin() const { return pages_.begin(); }
    auto end() const { return pages_.end(); }

private:
    std::vector<std::shared_ptr<Page>> pages_;
};

}  // namespace orlan::report
