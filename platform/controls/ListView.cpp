/*
 * Holds the rows, columns, sort settings and label-edit state of a list view without drawing
 * anything. Adding an item, changing a sort setting and ending an edit all lead to the same
 * re-sort, which does nothing while sorting is off. An edit in progress is remembered by item key
 * and not by pointer, because sorting moves items within their vector.
 */
#include "orlan/controls/ListView.h"

#include <algorithm>

#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::controls {

// Index 0 is the item's own text, and an index past the stored sub-items reads as empty.
std::string ListItem::SubItem(std::size_t index) const {
    if (index == 0) return text;
    return index <= subItems.size() ? subItems[index - 1] : std::string();
}

void ListItem::SubItem(std::size_t index, const std::string& value) {
    if (index == 0) {
        text = value;
        return;
    }
    // Grows the list only as far as needed: with no sub-items yet, setting index 3 makes three
    // entries, fills subItems[2] and leaves the first two empty.
    if (subItems.size() < index) subItems.resize(index);
    subItems[index - 1] = value;
}

ListItem& ListView::AddItem(const std::string& key, const std::string& text) {
    if (!key.empty() && FindItem(key))
        throw RuntimeError(kErrorKeyNotUnique, kCommonControlsSource, "Key is not unique in collection");
    items_.push_back(ListItem{key, text, {}, {}, false, {}});
    if (!sorted_) return items_.back();
    Resort();
    return *FindItem(key);
}

ListItem* ListView::FindItem(const std::string& key) {
    for (auto& item : items_)
        if (item.key == key) return &item;
    return nullptr;
}

void ListView::ClearItems() {
    items_.clear();
    editing_.reset();
}

void ListView::SetIcon(ListItem& item, const std::string& iconKey) {
    ImageList* bound = view_ == lvwIcon ? Icons : SmallIcons;
    // If the list preferred for the view is not bound, the other one stands in; the error is
    // raised only when both are null.
    if (!bound) bound = Icons ? Icons : SmallIcons;
    if (!bound)
        throw RuntimeError(kErrorImageListNotInitialised, kCommonControlsSource,
                           "ImageList must be initialized before it can be used");
    if (!iconKey.empty() && !bound->Find(iconKey))
        throw RuntimeError(kErrorElementNotFound, kCommonControlsSource, "Element not found");
    item.icon = iconKey;
}

ListItem* ListView::SelectedItem() {
    for (auto& item : items_)
        if (item.selected) return &item;
    return nullptr;
}

ListItem* ListView::HitTest(double x, double y) {
    // Negative coordinates must be turned away before the cast, since a negative row does not
    // convert to an unsigned index. For y = 250 the row is 250 / 240, cut to 1, the second item.
    if (x < 0 || y < 0 || x >= Width) return nullptr;
    const auto row = static_cast<std::size_t>(y / kRowHeight);
    return row < items_.size() ? &items_[row] : nullptr;
}

ColumnHeader& ListView::AddColumn(const std::string& text, double widthFraction) {
    columns_.push_back(ColumnHeader{text, Width * widthFraction});
    return columns_.back();
}

void ListView::View(ListViewView view) { view_ = view; }

void ListView::Sorted(bool sorted) {
    sorted_ = sorted;
    Resort();
}

void ListView::SortKey(int key) {
    sortKey_ = key;
    Resort();
}

void ListView::SortOrder(ListSortOrder order) {
    sortOrder_ = order;
    Resort();
}

void ListView::Resort() {
    if (!sorted_) return;
    // A negative sort key counts as 0, the item text.
    const auto column = static_cast<std::size_t>(std::max(sortKey_, 0));
    const bool descending = sortOrder_ == lvwDescending;
    // The sort is stable, so items with equal texts keep their relative order in either direction.
    // It moves items, so a pointer or reference taken earlier may then show a different one.
    std::stable_sort(items_.begin(), items_.end(), [&](const ListItem& a, const ListItem& b) {
        const int order = CompareTextNoCase(a.SubItem(column), b.SubItem(column));
        return descending ? order > 0 : order < 0;
    });
}

bool ListView::StartLabelEdit() {
    ListItem* item = SelectedItem();
    if (!item) return false;
    bool cancel = false;
    if (BeforeLabelEdit) BeforeLabelEdit(cancel);
    if (cancel) return false;
    editing_ = item->key;
    return true;
}

bool ListView::ClickSelectedItem() {
    if (LabelEdit != lvwAutomatic) return false;
    return StartLabelEdit();
}

bool ListView::EndLabelEdit(const std::string& newText) {
    if (!editing_) return false;
    const std::string key = *editing_;
    // The edit is over before the handler runs, so IsEditing is already false there, and a
    // cancelled edit does not stay open.
    editing_.reset();
    bool cancel = false;
    if (AfterLabelEdit) AfterLabelEdit(cancel, newText);
    if (cancel) return false;
    // The handler may have re-keyed the item; it is the one still selected.
    ListItem* item = FindItem(key);
    if (!item) item = SelectedItem();
    // The text is set before the re-sort, while the pointer still refers to this item.
    if (item) item->text = newText;
    Resort();
    return true;
}

}  // namespace orlan::controls
