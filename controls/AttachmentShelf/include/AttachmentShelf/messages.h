#pragma once

// The texts of AttachmentShelf.
namespace AttachmentShelf::messages {

// The caption of every message box, and the source of every error raised to the host.
inline constexpr const char* kMessageTitle = "Orlan Attachment Browser";
inline constexpr const char* kErrorSource = "Orlan Attachments Browser Control";

// The list's columns, in order, with their shares of the list's width.
inline constexpr const char* kColumnName = "Name";
inline constexpr const char* kColumnSize = "Size";
inline constexpr const char* kColumnType = "Type";
inline constexpr const char* kColumnModified = "Modified";

// Contexts of the error boxes.
inline constexpr const char* kErrorInPopulateListView = "Error in PopulateListView";
inline constexpr const char* kErrorInListViewFiles = "Error in ListViewFiles";
inline constexpr const char* kErrorInForceDirectories = "Error in ForceDirectories";
inline constexpr const char* kErrorInShowScreen = "Error in FileProperties.ShowScreen";

// The replace window.
inline constexpr const char* kConfirmReplaceCaption = "Confirm File Replacement";
inline constexpr const char* kReplaceLabel = "Replace";
inline constexpr const char* kWithLabel = "with ";
inline constexpr const char* kButtonYes = "Yes";
inline constexpr const char* kButtonYesToAll = "Yes to All";
inline constexpr const char* kButtonNo = "No";
inline constexpr const char* kButtonNoToAll = "No to All";
inline constexpr const char* kButtonCancel = "Cancel";

// The properties window.
inline constexpr const char* kPropertiesCaption = "File Properties";
inline constexpr const char* kPropertiesFor = "Properties for ";
inline constexpr const char* kLabelType = "Type";
inline constexpr const char* kLabelLocation = "Location";
inline constexpr const char* kLabelSize = "Size";
inline constexpr const char* kLabelCreated = "Created";
inline constexpr const char* kLabelAccessed = "Last Accessed";
inline constexpr const char* kLabelModified = "Last Modified";
inline constexpr const char* kLabelAttributes = "Attributes";
inline constexpr const char* kCheckReadOnly = "Read Only";
inline constexpr const char* kCheckArchive = "Archive";
inline constexpr const char* kCheckHidden = "Hidden";
inline constexpr const char* kCheckSystem = "System";
inline constexpr const char* kButtonOk = "Ok";
inline constexpr const char* kBytes = " Bytes";

// The description of a file for the replace window.
inline constexpr const char* kBytesCreated = " Bytes, Created ";

// A folder or file name the file-list text cannot carry ({} is the name).
inline constexpr const char* kNameNotListable =
    "The name {} holds a \"|\" or a control character such as a line break, which a file list cannot carry.";

// An empty file-name text from the open-file dialog.
inline constexpr const char* kNoFileNames = "Invalid procedure call or argument: no file names to take a folder from";

// The control's property-bag entries (also the names marked as changed).
inline constexpr const char* kPropEnabled = "Enabled";
inline constexpr const char* kPropFilePath = "FilePath";
inline constexpr const char* kPropFileListAsString = "FileListAsString";
inline constexpr const char* kPropAllowOpen = "AllowOpen";
inline constexpr const char* kPropAllowDelete = "AllowDelete";
inline constexpr const char* kPropAllowFileDrop = "AllowFileDrop";
inline constexpr const char* kPropAllowDirectoryCreate = "AllowDirectoryCreate";
inline constexpr const char* kPropAllowFileRename = "AllowFileRename";
inline constexpr const char* kPropAllowClear = "AllowClear";

inline constexpr const char* kPathDoesNotExist = "Path does not exist: ";
inline constexpr const char* kReadOnlyProperty = "Can't set read-only property";

// The warnings of the Allow switches and of the operations.
inline constexpr const char* kCannotOpen = "Cannot open file";
inline constexpr const char* kCannotClear = "Cannot clear file(s)";
inline constexpr const char* kCannotDelete = "Cannot delete file(s)";
inline constexpr const char* kMoveNotAllowed = "Move not Allowed";
inline constexpr const char* kCannotRename = "Cannot rename file";
inline constexpr const char* kCannotRenameSeveral = "Cannot rename if more than one file selected";
inline constexpr const char* kClipboardRefused = "The file list could not be put on the clipboard";

// Questions.
inline constexpr const char* kDeleteOneFile = "Are you certain you wish to delete the selected file?";
inline constexpr const char* kDeleteFilesStart = "Are you certain you wish to delete the ";
inline constexpr const char* kDeleteFilesEnd = " selected files?";
inline constexpr const char* kClearFolder = "Are you certain you wish to delete all the files in this folder?";
inline constexpr const char* kPickDestination = "Please select the destination folder for the selected file(s)";

// The file dialog.
inline constexpr const char* kFileDialogTitle = "Please Select File(s)";
inline constexpr const char* kFileDialogFilter = "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|";

// Contexts of the operations' error boxes.
inline constexpr const char* kErrorWhileOpening = "Error while opening file";
inline constexpr const char* kErrorInDoWork = "(Error in DoWork)";
inline constexpr const char* kErrorInCopyOrMoveFiles = "(Error in CopyOrMoveFiles)";
inline constexpr const char* kErrorInAddFile = "Error in AddFile";

// Refusals of our own.
inline constexpr const char* kBadNewName = "Bad file name: a name holds no \"/\" or \"\\\" and is not \".\" or \"..\": ";
inline constexpr const char* kNoFolderListed = "No folder has been listed";
inline constexpr const char* kSameFile = "A file cannot be copied or moved onto itself: ";

// The pop-up menus.
inline constexpr const char* kItemMenu[] = {"Open",   "Move to another folder", "Copy to another folder",
                                            "Delete", "Rename",                 "Properties",
                                            "Clear Folder", "-",                "Copy to Clipboard"};
inline constexpr const char* kListMenu[] = {"View", "Arrange Icons", "Move External Files", "Copy External Files", "-",
                                            "Copy", "Paste",         "-",                   "Refresh"};
inline constexpr const char* kViewMenu[] = {"Large Icons", "Small Icons", "List", "Detail"};
inline constexpr const char* kArrangeMenu[] = {"by Name", "by Type", "by Size", "by Date"};

}  // namespace AttachmentShelf::messages
