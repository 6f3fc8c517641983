#include "AttachmentShelf/ModGeneral.h"

#include <exception>

#include "AttachmentShelf/ModMessages.h"
#include "AttachmentShelf/messages.h"
#include "OrlanShared/modRegistry.h"
#include "orlan/shell/Associations.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/value/Format.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace AttachmentShelf::ModGeneral {

namespace shell = orlan::shell;
using orlan::controls::ListItem;

namespace {

// The default value of a key of the classes hive; none when it cannot be read.
std::optional<std::string> ClassesDefault(const std::string& keyPath) {
    const orlan::Variant value = OrlanShared::modRegistry::ReadClassesRootValue(keyPath, "");
    if (!value.IsString()) return std::nullopt;
    return value.AsString();
}

// An icon index as a location writes it: an optional sign and digits.
std::optional<int> IconIndex(const std::string& text) {
    const std::string trimmed = orlan::Trim(text);
    std::size_t digits = trimmed.size() > 0 && (trimmed[0] == '-' || trimmed[0] == '+') ? 1 : 0;
    if (digits == trimmed.size() || trimmed.size() - digits > 9) return std::nullopt;
    if (trimmed.find_first_not_of("0123456789", digits) != std::string::npos) return std::nullopt;
    return std::stoi(trimmed);
}

// The key of a file's picture: one per type, one per program.
std::string IconKeyOf(const shell::FileInfo& file) {
    const std::string key = "x" + shell::ExtensionOf(file.path);
    return orlan::UCase(key) == "XEXE" ? "x" + file.path : key;
}

void FillReportColumns(ListItem& item, const shell::FileInfo& file) {
    item.SubItem(1, KilobyteText(file.size));
    item.SubItem(2, shell::TypeDescription(file.path));
    item.SubItem(3, orlan::Format(orlan::Variant(file.modified), "General Date"));
}

// The list text has no escapes: a name holding its separator or a line
// break (any control character) would read back as other names, and is refused.
std::string ListablePart(std::string name) {
    if (name.find('|') != std::string::npos || orlan::HasControlCharacter(name))
        throw orlan::RuntimeError(orlan::err::InvalidProcedureCall, messages::kErrorSource,
                                  orlan::Replace(messages::kNameNotListable, "{}", orlan::OneLineText(name)));
    return name;
}

// Creates the folder after its missing parents; raises what fails.
void CreateFolderPath(const std::string& folder) {
    if (folder.empty() || shell::FolderExists(folder)) return;
    const std::string parent = shell::ParentFolderOf(folder);
    if (!parent.empty()) CreateFolderPath(parent);
    shell::CreateFolder(folder);
}

}  // namespace

std::string FileAssociation::TagText() const {
    return shellCommand + "|" + ddeCommand + "|" + ddeTopic + "|" + ddeApplication;
}

std::optional<Picture> GetFileAssociation(const std::string& path, FileAssociation& association) {
    association = FileAssociation{};
    const std::string extension = "." + shell::ExtensionOf(path);
    std::string iconLocation;
    if (orlan::EqualsNoCase(extension, ".exe")) {
        iconLocation = path + ",0";
        association.shellCommand = path;
    } else {
        const auto className = ClassesDefault(extension);
        if (!className || className->empty()) return std::nullopt;
        const std::string key = *className;
        iconLocation = ClassesDefault(key + "\\DefaultIcon").value_or("");
        association.shellCommand = ClassesDefault(key + "\\Shell\\Open\\Command").value_or("");
        association.ddeApplication = ClassesDefault(key + "\\Shell\\Open\\ddeexec\\Application").value_or("");
        association.ddeCommand = ClassesDefault(key + "\\Shell\\Open\\ddeexec").value_or("");
        association.ddeTopic = ClassesDefault(key + "\\Shell\\Open\\ddeexec\\Topic").value_or("");
    }
    if (iconLocation.empty()) return std::nullopt;
    const auto parts = orlan::Split(iconLocation, ",");
    if (parts.size() < 2) return std::nullopt;
    const auto index = IconIndex(parts[1]);
    if (!index) return std::nullopt;
    return shell::ExtractIcon(parts[0], *index);
}

std::string KilobyteText(unsigned long long bytes) {
    const double thousands = orlan::Round(static_cast<double>(bytes) / 1000.0, 1);
    return orlan::Format(orlan::Variant(thousands)) + " KB";
}

void PopulateListView(ListView& list, ImageList& largeIcons, ImageList& smallIcons, const std::string& folder) {
    try {
        const Picture defaultPicture = shell::DefaultPicture();
        const bool smallWasBound = list.Icons == &smallIcons;
        list.Icons = nullptr;
        std::vector<shell::FileInfo> files;
        try {
            list.Tag = shell::FolderPath(folder);
            files = shell::FolderFiles(list.Tag);
        } catch (...) {
            // The old folder's items must not stay under a new path, where
            // a clear or delete would act on them.
            list.ClearItems();
            list.Tag.clear();
            largeIcons.Clear();
            smallIcons.Clear();
            throw;
        }
        largeIcons.Clear();
        smallIcons.Clear();
        smallIcons.ImageWidth = 16;
        smallIcons.ImageHeight = 16;

        list.ClearItems();
        list.ClearColumns();
        list.AddColumn(messages::kColumnName, 0.25);
        list.AddColumn(messages::kColumnSize, 0.20);
        list.AddColumn(messages::kColumnType, 0.25);
        list.AddColumn(messages::kColumnModified, 0.30);

        for (const auto& file : files) {
            ListItem& item = list.AddItem(file.path, file.name);
            if (list.View() == orlan::controls::lvwReport) FillReportColumns(item, file);
            const std::string key = IconKeyOf(file);
            item.tag = key;
            if (largeIcons.Find(key)) continue;
            FileAssociation association;
            const Picture picture = GetFileAssociation(file.path, association).value_or(defaultPicture);
            largeIcons.Add(key, picture).tag = association.TagText();
            smallIcons.Add(key, picture).tag = association.TagText();
        }

        ImageList& rebound = smallWasBound ? smallIcons : largeIcons;
        if (rebound.Count() > 0) list.Icons = &rebound;
        if (list.Icons)
            for (auto& item : list.Items()) list.SetIcon(item, item.tag);
    } catch (...) {
        ModMessages::ShowCaughtError(messages::kErrorInPopulateListView);
    }
}

std::string ListViewFiles(const ListView& list, bool selectedOnly) {
    try {
        std::string text = ListablePart(orlan::Trim(list.Tag));
        for (const auto& item : list.Items()) {
            if (selectedOnly && !item.selected) continue;
            text += "|" + ListablePart(orlan::Trim(item.text));
        }
        return text;
    } catch (...) {
        ModMessages::ShowCaughtError(messages::kErrorInListViewFiles);
        return {};
    }
}

void ForceDirectories(const std::string& folder) {
    try {
        CreateFolderPath(folder);
    } catch (...) {
        ModMessages::ShowCaughtError(messages::kErrorInForceDirectories);
    }
}

std::string GetFileDescription(const std::string& path) {
    const shell::FileInfo file = shell::GetFile(path);
    const orlan::Variant created(file.created);
    return path + "\r\n" + orlan::Format(orlan::Variant(static_cast<double>(file.size)), "#,###") +
           messages::kBytesCreated + orlan::Format(created, "Long Date") + " " + orlan::Format(created, "Long Time");
}

long CountSelectedItems(const ListView& list) {
    long count = 0;
    for (const auto& item : list.Items())
        if (item.selected) ++count;
    return count;
}

FileList GetSelectedFiles(const ListView& list) {
    std::vector<std::string> files;
    for (const auto& item : list.Items())
        if (item.selected) files.push_back(item.key);
    if (files.empty()) return std::nullopt;
    return files;
}

std::vector<std::string> ParseSelectedFileNames(const std::string& text) {
    if (text.empty()) throw orlan::RuntimeError(orlan::err::InvalidProcedureCall, messages::kErrorSource, messages::kNoFileNames);
    const auto parts = orlan::Split(text, std::string(1, '\0'));
    if (parts.size() == 1) return parts;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < parts.size(); ++i)
        paths.push_back(!parts[i].empty() && parts[i].front() == '/' ? parts[i] : shell::BuildPath(parts[0], parts[i]));
    return paths;
}

FileList GetDroppedFiles(const orlan::controls::DataObject& data) {
    if (data.Files().empty()) return std::nullopt;
    return data.Files();
}

std::string TrimNonPrinting(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

}  // namespace AttachmentShelf::ModGeneral
