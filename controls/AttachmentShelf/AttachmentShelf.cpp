// The control's stored values, their persistence, the listing and the list texts.
#include "AttachmentShelf/AttachmentShelf.h"

#include "AttachmentShelf/ModGeneral.h"
#include "AttachmentShelf/ModMessages.h"
#include "AttachmentShelf/frmProperties.h"
#include "AttachmentShelf/messages.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/value/RuntimeError.h"

namespace AttachmentShelf {

using orlan::controls::PropertyBag;
namespace m = messages;

namespace {

// The standard error for setting a property that can only be read.
constexpr long kErrorReadOnlyProperty = 383;

}  // namespace

AttachmentShelf::AttachmentShelf(orlan::controls::ControlHost& host) : host_(host) {
    // The list as designed: several items may be selected and its rows stay
    // sorted by its sort column and order.
    lvwFiles_.Sorted(true);
    lvwFiles_.BeforeLabelEdit = [this](bool& cancel) { BeforeLabelEdit(cancel); };
    lvwFiles_.AfterLabelEdit = [this](bool& cancel, const std::string& newText) { AfterLabelEdit(cancel, newText); };
    host_.OnResize([this] { UserControl_Resize(); });
    UserControl_Resize();
}

AttachmentShelf::~AttachmentShelf() { host_.OnResize(nullptr); }

AttachmentShelfEvents& AttachmentShelf::Events() {
    static AttachmentShelfEvents unheard;
    return events_ ? *events_ : unheard;
}

void AttachmentShelf::ReadProperties(const PropertyBag& PropBag) {
    mbooEnabled = PropBag.ReadBoolean(m::kPropEnabled, true);
    mstrFilePath = PropBag.ReadString(m::kPropFilePath, "");
    mstrFileListAsString = PropBag.ReadString(m::kPropFileListAsString, "");
    mbooAllowOpen = PropBag.ReadBoolean(m::kPropAllowOpen, false);
    mbooAllowDelete = PropBag.ReadBoolean(m::kPropAllowDelete, false);
    mbooAllowFileDrop = PropBag.ReadBoolean(m::kPropAllowFileDrop, false);
    mbooAllowDirectoryCreate = PropBag.ReadBoolean(m::kPropAllowDirectoryCreate, false);
    mbooAllowFileRename = PropBag.ReadBoolean(m::kPropAllowFileRename, false);
    mbooAllowClear = PropBag.ReadBoolean(m::kPropAllowClear, false);
}

void AttachmentShelf::WriteProperties(PropertyBag& PropBag) const {
    using orlan::Variant;
    PropBag.WriteProperty(m::kPropEnabled, Variant(mbooEnabled), Variant(true));
    PropBag.WriteProperty(m::kPropFilePath, Variant(mstrFilePath), Variant(std::string()));
    PropBag.WriteProperty(m::kPropFileListAsString, Variant(mstrFileListAsString), Variant(std::string()));
    PropBag.WriteProperty(m::kPropAllowOpen, Variant(mbooAllowOpen), Variant(false));
    PropBag.WriteProperty(m::kPropAllowDelete, Variant(mbooAllowDelete), Variant(false));
    PropBag.WriteProperty(m::kPropAllowFileDrop, Variant(mbooAllowFileDrop), Variant(false));
    PropBag.WriteProperty(m::kPropAllowDirectoryCreate, Variant(mbooAllowDirectoryCreate), Variant(false));
    PropBag.WriteProperty(m::kPropAllowFileRename, Variant(mbooAllowFileRename), Variant(false));
    PropBag.WriteProperty(m::kPropAllowClear, Variant(mbooAllowClear), Variant(false));
}

void AttachmentShelf::Enabled(bool New_Enabled) {
    mbooEnabled = New_Enabled;
    host_.PropertyChanged(m::kPropEnabled);
}

void AttachmentShelf::FilePath(const std::string& New_FilePath) {
    if (!New_FilePath.empty() && !orlan::shell::FolderExists(New_FilePath)) {
        if (!mbooAllowDirectoryCreate)
            ModMessages::RaiseControlError(ModMessages::kErrorPathDoesNotExist, m::kPathDoesNotExist + New_FilePath);
        ModGeneral::ForceDirectories(New_FilePath);
    }
    mstrFilePath = New_FilePath;
    Refresh();
    host_.PropertyChanged(m::kPropFilePath);
}

std::string AttachmentShelf::FileListAsString() {
    mstrFileListAsString = ModGeneral::ListViewFiles(lvwFiles_, false);
    return mstrFileListAsString;
}

std::string AttachmentShelf::SelectedFileListAsString() const { return ModGeneral::ListViewFiles(lvwFiles_, true); }

void AttachmentShelf::FileListAsString(const std::string&) {
    throw orlan::RuntimeError(kErrorReadOnlyProperty, m::kErrorSource, m::kReadOnlyProperty);
}

void AttachmentShelf::SelectedFileListAsString(const std::string&) {
    throw orlan::RuntimeError(kErrorReadOnlyProperty, m::kErrorSource, m::kReadOnlyProperty);
}

void AttachmentShelf::AllowOpen(bool value) {
    mbooAllowOpen = value;
    host_.PropertyChanged(m::kPropAllowOpen);
}

void AttachmentShelf::AllowClear(bool value) {
    mbooAllowClear = value;
    host_.PropertyChanged(m::kPropAllowClear);
}

void AttachmentShelf::AllowDelete(bool value) {
    mbooAllowDelete = value;
    host_.PropertyChanged(m::kPropAllowDelete);
}

void AttachmentShelf::AllowFileDrop(bool value) {
    mbooAllowFileDrop = value;
    host_.PropertyChanged(m::kPropAllowFileDrop);
}

void AttachmentShelf::AllowDirectoryCreate(bool value) {
    mbooAllowDirectoryCreate = value;
    host_.PropertyChanged(m::kPropAllowDirectoryCreate);
}

void AttachmentShelf::AllowFileRename(bool value) {
    mbooAllowFileRename = value;
    host_.PropertyChanged(m::kPropAllowFileRename);
}

bool AttachmentShelf::Refresh() {
    ModGeneral::PopulateListView(lvwFiles_, imgLstIcons_, imgListIconsSmall_, mstrFilePath);
    // A listing that failed leaves the list without its folder.
    return !lvwFiles_.Tag.empty();
}

void AttachmentShelf::UserControl_Resize() {
    lvwFiles_.Width = host_.ScaleWidth();
    lvwFiles_.Height = host_.ScaleHeight();
}

}  // namespace AttachmentShelf
