#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orlan/controls/ControlHost.h"
#include "orlan/controls/DataObject.h"
#include "orlan/controls/ImageList.h"
#include "orlan/controls/ListView.h"
#include "orlan/controls/PropertyBag.h"

namespace AttachmentShelf {

class frmProperties;

// The events the control raises to its host. Cancel is 0 on entry; what
// value cancels is told at each raising place.
class AttachmentShelfEvents {
public:
    virtual ~AttachmentShelfEvents() = default;
    virtual void BeforeFileOpen(std::string& TheFileName, std::int16_t& Cancel) {}
    virtual void BeforeFileDelete(std::string& TheFileName, std::int16_t& Cancel) {}
    // Declared for the host; never raised.
    virtual void BeforeFileDrop(std::string& TheFileName, std::int16_t& Cancel) {}
    virtual void BeforeFileRename(std::string& TheFileName, std::int16_t& Cancel) {}
    virtual void BeforeFileClear(std::int16_t& Cancel) {}
    virtual void AfterFileAdd(std::string& strFilePath, std::string& strFileName, std::string& strFileType,
                              double& dblFileSize) {}
    virtual void AfterFileDelete(std::string& strFilePath, std::string& strFileName) {}
    virtual void OpenFileViaDDE(std::string& ShellCmdLine, std::string& DDECmdLine, std::string& DDEApplication,
                                std::string& DDETopic) {}
};

// The attachments browser: the files of one folder in a list with their
// type's icons. The host points it at a folder and decides, through the
// Allow switches and the Before events, what the user may do with them.
class AttachmentShelf {
public:
    // A new instance sited on the host's form: Enabled, no folder, every
    // Allow switch off; nothing is listed.
    explicit AttachmentShelf(orlan::controls::ControlHost& host);
    ~AttachmentShelf();
    AttachmentShelf(const AttachmentShelf&) = delete;
    AttachmentShelf& operator=(const AttachmentShelf&) = delete;

    void SetEvents(std::shared_ptr<AttachmentShelfEvents> events) { events_ = std::move(events); }

    // Loading reads the entries with their defaults and lists nothing;
    // saving leaves out an entry equal to its default.
    void ReadProperties(const orlan::controls::PropertyBag& PropBag);
    void WriteProperties(orlan::controls::PropertyBag& PropBag) const;

    // ---- Properties
    bool Enabled() const { return mbooEnabled; }
    void Enabled(bool New_Enabled);
    const std::string& FilePath() const { return mstrFilePath; }
    // Lists the folder. A missing one is created when AllowDirectoryCreate
    // is on; otherwise control error 1006 is raised and nothing changes.
    void FilePath(const std::string& New_FilePath);
    // The listed folder, then "|" and each item's name; the get keeps the
    // text for saving. The lets raise error 383 (read-only).
    std::string FileListAsString();
    void FileListAsString(const std::string& New_Value);
    std::string SelectedFileListAsString() const;
    void SelectedFileListAsString(const std::string& New_Value);

    bool AllowOpen() const { return mbooAllowOpen; }
    void AllowOpen(bool value);
    bool AllowClear() const { return mbooAllowClear; }
    void AllowClear(bool value);
    bool AllowDelete() const { return mbooAllowDelete; }
    void AllowDelete(bool value);
    bool AllowFileDrop() const { return mbooAllowFileDrop; }
    void AllowFileDrop(bool value);
    bool AllowDirectoryCreate() const { return mbooAllowDirectoryCreate; }
    void AllowDirectoryCreate(bool value);
    bool AllowFileRename() const { return mbooAllowFileRename; }
    void AllowFileRename(bool value);

    // ---- Methods
    // Lists FilePath again; true when the folder was listed.
    bool Refresh();
    bool CopyFilesFromControl();
    bool MoveFilesToControl();
    bool MoveFilesFromControl();
    // True when the file was started or handed to the host for DDE.
    bool OpenSelectedFile();
    bool RenameSelectedFile();
    bool Clear(bool AskForConfirmation = true);
    bool DeleteSelectedFiles(bool AskForConfirmation = true);
    bool AddFile(const std::string& FilePathName);
    bool CopyFilesToControl();
    // The copy-or-move engine: each file into DestPath, asking before a file
    // there is replaced (unless silent, which replaces). True when the loop
    // ended or was cancelled.
    bool CopyOrMoveFiles(bool bCopyTrueMoveFalse, const std::vector<std::string>& FilesArray,
                         const std::string& DestPath, bool bSilent = false);

    // ---- What the user does to the list, as the form passes it on
    void LvwFiles_ColumnClick(const std::string& caption);
    // A press of the right button (2) pops up the item or the list menu.
    void LvwFiles_MouseDown(int Button, int Shift, double X, double Y);
    void LvwFiles_KeyDown(int KeyCode, int Shift);
    void LvwFiles_DblClick();
    // Narrows Effect to what a drop would do.
    void LvwFiles_OLEDragOver(orlan::controls::DataObject& Data);
    void LvwFiles_OLEDragDrop(orlan::controls::DataObject& Data);
    void MenuView_Click(int Index);
    void MenuArrange_Click(int Index);
    void MenuRightClickItem_Click(int Index);
    void MenuRightClickList_Click(int Index);

    // The constituent controls, as the form shows them.
    orlan::controls::ListView& LvwFiles() { return lvwFiles_; }
    const orlan::controls::ListView& LvwFiles() const { return lvwFiles_; }
    const orlan::controls::ImageList& ImgLstIcons() const { return imgLstIcons_; }
    const orlan::controls::ImageList& ImgListIconsSmall() const { return imgListIconsSmall_; }
    // What the properties window last showed; null before its first use.
    const frmProperties* PropertiesWindow() const { return properties_.get(); }

private:
    enum class Work { Copy, Delete, Clear };
    bool DoWork(Work action, bool confirm);
    bool DeleteListedFile(const std::string& key);
    bool CopyOrMoveFilesToControl(bool move);
    void HandleFile(bool copy, const std::string& source, const std::string& destination);
    void CopySelectionToClipboard();
    void PasteFromClipboard();
    void ShowItemProperties();
    void BindIconView(orlan::controls::ImageList& images);
    void BeforeLabelEdit(bool& cancel);
    void AfterLabelEdit(bool& cancel, const std::string& newText);
    void UserControl_Resize();
    AttachmentShelfEvents& Events();

    orlan::controls::ControlHost& host_;
    orlan::controls::ListView lvwFiles_;
    orlan::controls::ImageList imgLstIcons_;
    orlan::controls::ImageList imgListIconsSmall_;
    std::unique_ptr<frmProperties> properties_;
    std::shared_ptr<AttachmentShelfEvents> events_;

    bool mbooAllowClear = false;
    bool mbooEnabled = true;
    std::string mstrFilePath;
    std::string mstrFileListAsString;
    bool mbooAllowOpen = false;
    bool mbooAllowDelete = false;
    bool mbooAllowFileDrop = false;
    bool mbooAllowDirectoryCreate = false;
    bool mbooAllowFileRename = false;
    std::string mstrLastSortColumn;
    // The sources the last CopyOrMoveFiles placed in its destination.
    std::vector<std::string> placedSources_;
};

}  // namespace AttachmentShelf
