#include "ClipboardCommand.h"

#include "orlan/clipboard/Clipboard.h"

namespace orlan::host {

int ShowClipboard(std::ostream& out, std::ostream& err) {
    const auto text = clipboard::DescribeClipboard();
    if (!text) {
        err << "orlan: the clipboard in " << clipboard::ClipboardFolder().string()
            << " cannot be opened: another program holds it, or the folder is not the user's own\n";
        return 1;
    }
    out << *text;
    return 0;
}

}  // namespace orlan::host
