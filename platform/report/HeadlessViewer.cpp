#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "orlan/report/Exports.h"
#include "orlan/report/ReportErrors.h"
#include "orlan/report/ReportSettings.h"
#include "orlan/report/Viewer.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/UserFolders.h"

namespace orlan::report {
namespace {

// A new folder for one preview under the preview folder.
std::filesystem::path NewPreviewFolder() {
    const std::filesystem::path root = ReadReportSettings().previewFolder;
    if (const std::string why = MakeUserFolder(root); !why.empty())
        RaiseReportError(err::PathFileAccessError, "The preview folder " + root.string() + " cannot be made: " + why);
    std::string pattern = (root / "preview-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        RaiseReportError(err::PathFileAccessError, "No preview folder can be made in " + root.string() + ": " + std::strerror(errno));
    return name.data();
}

}  // namespace

void HeadlessViewer::RunModal() {
    try {
        writtenTo_ = NewPreviewFolder();
        PngExport{writtenTo_, "page"}.Export(Pages());
    } catch (const RuntimeError& e) {
        RaiseError(e.Number(), e.Description());
        return;
    }
    ui::MsgBox("The preview's " + std::to_string(Pages().Count()) + " pages are in " + writtenTo_.string(),
               ui::vbOKOnly + ui::vbInformation, Caption());
    Close();
}

}  // namespace orlan::report
