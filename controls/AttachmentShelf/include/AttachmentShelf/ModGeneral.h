#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orlan/controls/DataObject.h"
#include "orlan/controls/ListView.h"

namespace AttachmentShelf::ModGeneral {

using orlan::controls::ImageList;
using orlan::controls::ListView;
using orlan::controls::Picture;

// A list of full paths; none stands for Empty.
using FileList = std::optional<std::vector<std::string>>;

// Fills the list with the folder's files: key the full path, text the name,
// tag and icon the type's picture key ("x" and the extension; "x" and the
// full path for a program). Both image lists are rebuilt with one picture
// per key, each tagged with the type's open commands. A folder that cannot
// be listed is reported and leaves the list, its tag and the image lists
// empty and unbound.
void PopulateListView(ListView& list, ImageList& largeIcons, ImageList& smallIcons, const std::string& folder);

// The open commands of a file's type, as an image's tag joins them.
struct FileAssociation {
    std::string shellCommand;
    std::string ddeCommand;
    std::string ddeTopic;
    std::string ddeApplication;
    // "shell|dde command|topic|application".
    std::string TagText() const;
};
// The type's icon (none when it has none that can be shown) and its "Open"
// commands, from the classes hive; nothing is reported.
std::optional<Picture> GetFileAssociation(const std::string& path, FileAssociation& association);

// The size sub-item: the bytes in thousands, to one decimal, " KB".
std::string KilobyteText(unsigned long long bytes);

// The folder (the list's tag), then "|" and each item's name; with
// selectedOnly, of the selected items only.
std::string ListViewFiles(const ListView& list, bool selectedOnly);
// Creates the folder and every missing parent; a failure is reported.
void ForceDirectories(const std::string& folder);
// The path, then on a second line the size and the creation date and time.
std::string GetFileDescription(const std::string& path);

long CountSelectedItems(const ListView& list);
FileList GetSelectedFiles(const ListView& list);
// The open-file dialog's file-name text as full paths: one path alone, or
// the folder and its names separated by NULs. An empty text raises error 5.
std::vector<std::string> ParseSelectedFileNames(const std::string& text);
FileList GetDroppedFiles(const orlan::controls::DataObject& data);
// Without leading and trailing characters of code 32 or less.
std::string TrimNonPrinting(const std::string& text);

}  // namespace AttachmentShelf::ModGeneral
