#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orlan/controls/ImageList.h"

namespace orlan::controls {

// The list view's views and label-edit modes, with their classic numbers.
enum ListViewView : int { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum ListLabelEdit : int { lvwAutomatic = 0, lvwManual = 1 };
enum ListSortOrder : int { lvwAscending = 0, lvwDescending = 1 };

struct ListItem {
    std::string key;
    std::string text;
    std::string tag;
    // The key of the item's picture in the bound image list; empty for none.
    std::string icon;
    bool selected = false;
    // Sub-items 1 and up, as the report view's further columns show them;
    // SubItem(1) is subItems[0].
    std::vector<std::string> subItems;

    std::string SubItem(std::size_t index) const;
    void SubItem(std::size_t index, const std::string& text);
};

struct ColumnHeader {
    std::string text;
    double width = 0;
};

// A list of items as the list-view control keeps it. Nothing is drawn: the
// rows are laid out one below another, kRowHeight twips each, from the top.
class ListView {
public:
    static constexpr double kRowHeight = 240;

    // ---- Items, in list order (sorted when Sorted is set)
    // Adds an item; a non-empty key already in the list raises 35602.
    ListItem& AddItem(const std::string& key, const std::string& text);
    std::vector<ListItem>& Items() { return items_; }
    const std::vector<ListItem>& Items() const { return items_; }
    ListItem* FindItem(const std::string& key);
    void ClearItems();
    // The item's picture; needs a bound image list holding the key (35613
    // without one, 35601 for a key it does not hold).
    void SetIcon(ListItem& item, const std::string& iconKey);
    // The first selected item, or null.
    ListItem* SelectedItem();
    // The item whose row holds the point (twips from the top-left), or null.
    ListItem* HitTest(double x, double y);

    // ---- Columns
    // Adds a column whose width is the fraction of the list's own width.
    ColumnHeader& AddColumn(const std::string& text, double widthFraction);
    const std::vector<ColumnHeader>& Columns() const { return columns_; }
    void ClearColumns() { columns_.clear(); }

    // ---- Settings
    ListViewView View() const { return view_; }
    void View(ListViewView view);
    double Width = 4800;
    double Height = 3600;
    std::string Tag;
    // Sorting: the column (0 the item text, n its sub-item n) and the order;
    // texts compare without regard to case. Changing any re-sorts.
    bool Sorted() const { return sorted_; }
    void Sorted(bool sorted);
    int SortKey() const { return sortKey_; }
    void SortKey(int key);
    ListSortOrder SortOrder() const { return sortOrder_; }
    void SortOrder(ListSortOrder order);

    // Bound image lists: Icons for the icon view, SmallIcons for the others.
    // Null when none is bound; the lists belong to the caller.
    ImageList* Icons = nullptr;
    ImageList* SmallIcons = nullptr;

    // ---- Label editing
    ListLabelEdit LabelEdit = lvwAutomatic;
    // Raised when editing starts: set the flag to cancel it.
    std::function<void(bool& cancel)> BeforeLabelEdit;
    // Raised when editing ends with the new text: set the flag to keep the old text.
    std::function<void(bool& cancel, const std::string& newText)> AfterLabelEdit;
    // Starts editing the selected item's label; false when nothing is
    // selected or the start was cancelled.
    bool StartLabelEdit();
    bool IsEditing() const { return editing_.has_value(); }
    // The user's click on a selected item: starts editing in automatic mode only.
    bool ClickSelectedItem();
    // Ends the edit with the text typed; false when it was cancelled.
    bool EndLabelEdit(const std::string& newText);

private:
    void Resort();

    std::vector<ListItem> items_;
    std::vector<ColumnHeader> columns_;
    ListViewView view_ = lvwIcon;
    bool sorted_ = false;
    int sortKey_ = 0;
    ListSortOrder sortOrder_ = lvwAscending;
    std::optional<std::string> editing_;  // the key of the item being edited
};

}  // namespace orlan::controls
