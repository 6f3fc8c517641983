// What the user does to the list: column clicks, views, the two pop-up menus,
// keys, double-click and the start of label editing.
#include <iterator>

#include "AttachmentShelf/AttachmentShelf.h"
#include "AttachmentShelf/ModGeneral.h"
#include "AttachmentShelf/frmProperties.h"
#include "AttachmentShelf/messages.h"
#include "orlan/clipboard/Clipboard.h"
#include "orlan/ui/UserInterface.h"

namespace AttachmentShelf {

using namespace orlan::controls;
namespace m = messages;

namespace {

constexpr int kRightButton = 2;
constexpr int kDeleteKey = 46;

enum ItemMenuEntry { kItemOpen, kItemMove, kItemCopy, kItemDelete, kItemRename, kItemProperties, kItemClear,
                     kItemCopyToClipboard = 8 };
enum ListMenuEntry { kListView, kListArrange, kListMoveIn, kListCopyIn, kListCopy = 5, kListPaste, kListRefresh = 8 };

// The sort column of each arrange entry: Type comes before Size there.
constexpr int kArrangeSortKeys[] = {0, 2, 1, 3};

template <std::size_t N>
std::vector<orlan::ui::PopUpEntry> MenuEntries(const char* const (&captions)[N]) {
    std::vector<orlan::ui::PopUpEntry> entries;
    for (const char* caption : captions) entries.push_back({caption, true});
    return entries;
}

std::optional<std::size_t> PopUp(const std::vector<orlan::ui::PopUpEntry>& entries) {
    return orlan::ui::CurrentUserInterface()->PopUpList(entries);
}

}  // namespace

void AttachmentShelf::LvwFiles_ColumnClick(const std::string& caption) {
    const char* const columns[] = {m::kColumnName, m::kColumnSize, m::kColumnType, m::kColumnModified};
    for (int key = 0; key < static_cast<int>(std::size(columns)); ++key)
        if (caption == columns[key]) lvwFiles_.SortKey(key);
    if (caption == mstrLastSortColumn)
        lvwFiles_.SortOrder(lvwFiles_.SortOrder() == lvwAscending ? lvwDescending : lvwAscending);
    mstrLastSortColumn = caption;
}

void AttachmentShelf::BindIconView(ImageList& images) {
    lvwFiles_.Icons = &images;
    // Each item takes its picture again from the list now bound.
    for (auto& item : lvwFiles_.Items()) lvwFiles_.SetIcon(item, item.tag);
}

void AttachmentShelf::MenuView_Click(int Index) {
    switch (Index) {
        case 0:
            BindIconView(imgLstIcons_);
            lvwFiles_.View(lvwIcon);
            break;
        case 1:
            lvwFiles_.View(lvwIcon);
            BindIconView(imgListIconsSmall_);
            break;
        case 2: lvwFiles_.View(lvwList); break;
        case 3:
            lvwFiles_.View(lvwReport);
            Refresh();
            break;
        default: break;
    }
}

void AttachmentShelf::MenuArrange_Click(int Index) {
    if (Index < 0 || Index >= static_cast<int>(std::size(kArrangeSortKeys))) return;
    lvwFiles_.View(lvwReport);
    Refresh();
    lvwFiles_.SortKey(kArrangeSortKeys[Index]);
}

void AttachmentShelf::LvwFiles_MouseDown(int Button, int, double X, double Y) {
    if (Button != kRightButton) return;
    const bool anySelected = ModGeneral::CountSelectedItems(lvwFiles_) > 0;
    if (lvwFiles_.HitTest(X, Y) == nullptr) {
        auto entries = MenuEntries(m::kListMenu);
        entries[kListCopy].enabled = anySelected;
        entries[kListPaste].enabled = orlan::clipboard::IsFormatAvailable(orlan::clipboard::kFormatFileList);
        const auto picked = PopUp(entries);
        if (!picked) return;
        if (*picked == kListView) {
            if (const auto view = PopUp(MenuEntries(m::kViewMenu))) MenuView_Click(static_cast<int>(*view));
        } else if (*picked == kListArrange) {
            if (const auto order = PopUp(MenuEntries(m::kArrangeMenu))) MenuArrange_Click(static_cast<int>(*order));
        } else {
            MenuRightClickList_Click(static_cast<int>(*picked));
        }
    } else {
        auto entries = MenuEntries(m::kItemMenu);
        entries[kItemCopyToClipboard].enabled = anySelected;
        if (const auto picked = PopUp(entries)) MenuRightClickItem_Click(static_cast<int>(*picked));
    }
}

void AttachmentShelf::MenuRightClickItem_Click(int Index) {
    switch (Index) {
        case kItemOpen: OpenSelectedFile(); break;
        case kItemMove: MoveFilesFromControl(); break;
        case kItemCopy: CopyFilesFromControl(); break;
        case kItemDelete: DeleteSelectedFiles(true); break;
        case kItemRename: RenameSelectedFile(); break;
        case kItemProperties: ShowItemProperties(); break;
        case kItemClear: Clear(true); break;
        case kItemCopyToClipboard: CopySelectionToClipboard(); break;
        default: break;
    }
}

void AttachmentShelf::MenuRightClickList_Click(int Index) {
    switch (Index) {
        case kListMoveIn: MoveFilesToControl(); break;
        case kListCopyIn: CopyFilesToControl(); break;
        case kListCopy: CopySelectionToClipboard(); break;
        case kListPaste: PasteFromClipboard(); break;
        case kListRefresh: Refresh(); break;
        default: break;
    }
}

void AttachmentShelf::ShowItemProperties() {
    const ListItem* item = lvwFiles_.SelectedItem();
    if (item == nullptr) return;
    if (!properties_) properties_ = std::make_unique<frmProperties>();
    std::optional<Picture> icon;
    if (const ListImage* image = imgLstIcons_.Find(item->tag)) icon = image->picture;
    properties_->ShowScreen(item->key, icon);
}

void AttachmentShelf::LvwFiles_KeyDown(int KeyCode, int) {
    if (KeyCode == kDeleteKey) DeleteSelectedFiles(true);
}

void AttachmentShelf::LvwFiles_DblClick() { OpenSelectedFile(); }

void AttachmentShelf::BeforeLabelEdit(bool& cancel) {
    if (!mbooAllowFileRename) {
        cancel = true;
        return;
    }
    const ListItem* item = lvwFiles_.SelectedItem();
    std::string name = item ? item->text : std::string();
    std::int16_t hostCancel = 0;
    Events().BeforeFileRename(name, hostCancel);
    cancel = hostCancel != 0;
}

}  // namespace AttachmentShelf
