#include "PrintLayouts/frmViewer.h"

#include <filesystem>

#include "OrlanShared/modErrorHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modBrowseFolder.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modReport.h"
#include "orlan/report/Picture.h"
#include "orlan/report/SaveFileDialog.h"
#include "orlan/report/Viewer.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

struct ExportTool {
    const char* caption;
    const char* tooltip;
    const char* picture;
    long kind;
    const char* filter;
};

constexpr ExportTool kExportTools[] = {
    {"Export to PDF", "Export report to a PDF file", "PDF.ICO", modReport::kExportPdf,
     "Portable Document Format (*.PDF)|*.PDF"},
    {"Export to RTF", "Export report to an RTF file", "WORD.ICO", modReport::kExportRtf,
     "Rich Text Format (*.RTF)|*.RTF"},
    {"Export to Excel", "Export report to an Excel file", "EXCEL.ICO", modReport::kExportExcel,
     "Excel Spreadsheet (*.XLS)|*.XLS"},
};

constexpr std::size_t kBuiltInToolsSwitchedOff = 2;

}  // namespace

frmViewer::frmViewer() = default;
frmViewer::~frmViewer() = default;

bool frmViewer::LoadForm(const std::string& reportName, const orlan::report::PageCollection& pages) {
    std::string& trace = State().gstrProgramTrace;
    const Environment& env = Env();
    try {
        viewerError_ = false;
        trace = "Before loading viewer.";
        viewer_ = orlan::report::CreateViewer();
        viewer_->ToolClick = [this](orlan::report::ViewerTool& tool) { ToolClick(tool); };
        viewer_->Error = [this](long number, const std::string& description, bool& cancelDisplay) {
            ViewerError(number, description, cancelDisplay);
        };
        reportName_ = reportName;
        trace = "Before loading helpfile.";
        viewer_->SetHelp(env.strHelpFilePath, env.lngDefaultHelpID);
        trace = "Before setup toolbars.";
        SetupToolbars();
        trace = "Before setting caption.";
        if (!State().gstrViewerCaption.empty()) viewer_->SetCaption(orlan::Replace(State().gstrViewerCaption, "&&", "&"));
        trace = "Before loading icon.";
        if (!env.strAppIcon.empty()) viewer_->LoadIcon(env.strAppIcon);
        trace = "Before iterating pages collection.";
        for (std::size_t i = 0; i < pages.Count(); ++i) viewer_->Pages().Insert(viewer_->Pages().Count(), pages.Shared(i));
        trace = "Before show viewer.";
        viewer_->ShowModal();
        viewer_.reset();
        return !viewerError_;
    } catch (...) {
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = std::string(messages::kViewerCode) + "-001";
        State().gstrReportErrorPoint = point;
        State().gstrReportErrorMessage = point + messages::kViewerLoadError + orlan::vbCrLf + err.Description +
                                         orlan::vbCrLf + trace;
        modError::HandleReportError(1, err.Number, State().gstrReportErrorMessage,
                                    {messages::kOutputReportDetail, trace});
        viewer_.reset();
        return false;
    }
}

void frmViewer::SetupToolbars() {
    std::vector<orlan::report::ViewerTool>& tools = viewer_->Tools();
    for (std::size_t i = 0; i < kBuiltInToolsSwitchedOff && i < tools.size(); ++i) tools[i].visible = false;
    for (const ExportTool& tool : kExportTools) AddToolbarButton(tool.caption, tool.tooltip, true, tool.picture);
    AddToolbarButton(messages::kClosePreview, "Close this window", false, "");
}

void frmViewer::AddToolbarButton(const std::string& caption, const std::string& tooltip, bool pictureTool,
                                 const std::string& pictureFile) {
    orlan::report::ViewerTool& tool = viewer_->AddTool(caption);
    tool.tooltip = tooltip;
    if (!pictureTool) {
        tool.style = 1;
        return;
    }
    tool.style = 0;
    if (pictureFile.empty()) return;
    const std::string path = modReport::GetIconFolder() + messages::kIconSubfolder + pictureFile;
    // Without the icons installed the tools are captioned only; a picture there that cannot be read is a fault.
    std::error_code absent;
    if (!std::filesystem::exists(path, absent)) return;
    try {
        tool.picture = orlan::report::Picture::Load(path);
    } catch (...) {
        // A missing tool picture leaves the tool captioned only, and is logged.
        PrintLayouts::modErrorHandler::LogCurrent("ARRFX001-TOOL", ":- Error loading the tool picture " + pictureFile);
    }
}

void frmViewer::ToolClick(orlan::report::ViewerTool& tool) {
    if (tool.caption == messages::kClosePreview) {
        viewer_->Close();
        return;
    }
    const ExportTool* chosen = nullptr;
    for (const ExportTool& exportTool : kExportTools)
        if (tool.caption == exportTool.caption) chosen = &exportTool;
    if (chosen == nullptr) return;
    const std::string defaultName = modBrowseFolder::GetMyDocumentsFolder() + "/" + reportName_;
    orlan::report::SaveFileDialog dialog;
    const std::string fileName =
        modBrowseFolder::GetSaveFilename(dialog, defaultName, chosen->filter, messages::kExportCancelled);
    if (fileName.empty()) return;
    if (modReport::ExportReport(viewer_->Pages(), chosen->kind, fileName))
        orlan::ui::MsgBox(std::string(messages::kExportComplete) + orlan::vbCrLf + orlan::vbCrLf +
                              messages::kFilenameLabel + fileName,
                          orlan::ui::vbInformation | orlan::ui::vbOKOnly, messages::kTitle);
}

void frmViewer::ViewerError(long number, const std::string& description, bool& cancelDisplay) {
    const std::string point = std::string(messages::kViewerCode) + "-002";
    State().gstrReportErrorPoint = point;
    State().gstrReportErrorMessage = point + messages::kViewerShowError + orlan::vbCrLf + description;
    modError::HandleReportError(1, number, State().gstrReportErrorMessage, {messages::kOutputReportDetail});
    cancelDisplay = true;
    viewerError_ = true;
    viewer_->Close();
}

}  // namespace PrintLayouts
