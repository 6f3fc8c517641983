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

// An empty file-name text from the open-file dialog.
inline constexpr const char* kNoFileNames = "Invalid procedure call or argument: no file names to take a folder from";

}  // namespace AttachmentShelf::messages
