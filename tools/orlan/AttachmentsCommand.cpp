#include "AttachmentsCommand.h"

#include <fmt/core.h>

#include "AttachmentShelf/AttachmentShelf.h"
#include "orlan/controls/ControlHost.h"
#include "orlan/value/Text.h"

namespace orlan::host {

int ShowAttachments(const std::string& folder, std::ostream& out) {
    controls::ControlHost form;
    AttachmentShelf::AttachmentShelf shelf(form);
    shelf.FilePath(folder);
    shelf.MenuView_Click(3);  // the detail view
    const auto& list = shelf.LvwFiles();
    if (list.Tag.empty()) return 1;  // the listing failed and was reported
    out << fmt::format("{}: {} files\n", list.Tag, list.Items().size());
    out << fmt::format("  {:<32} {:>10}  {:<20} {:<22} {:<10} {}\n", "Name", "Size", "Type", "Modified", "Icon",
                       "Open command");
    for (const auto& item : list.Items()) {
        const auto* image = shelf.ImgLstIcons().Find(item.tag);
        const std::string openCommand = image ? Split(image->tag, "|").front() : std::string();
        out << fmt::format("  {:<32} {:>10}  {:<20} {:<22} {:<10} {}\n", item.text, item.SubItem(1), item.SubItem(2),
                           item.SubItem(3), item.tag, openCommand.empty() ? "(none)" : openCommand);
    }
    // What the control hands on to a mail or a copy: the folder, then each file's name, "|" between them.
    out << "file list handed on: " << shelf.FileListAsString() << '\n';
    return 0;
}

}  // namespace orlan::host
