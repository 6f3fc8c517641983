#include "PrintLayouts/modBrowseFolder.h"

#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "orlan/report/SaveFileDialog.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/RuntimeError.h"

namespace PrintLayouts::modBrowseFolder {
namespace {
constexpr long kCancelled = 32755;
}

std::string GetSaveFilename(orlan::report::SaveFileDialog& dialog, const std::string& defaultFileName,
                            const std::string& filter, const std::string& cancelMessage) {
    try {
        dialog.CancelError = true;
        dialog.FileName = defaultFileName;
        dialog.Flags = orlan::report::SaveFileDialog::kOverwritePrompt | orlan::report::SaveFileDialog::kCreatePrompt;
        dialog.Filter = filter;
        dialog.DialogTitle = messages::kSaveDialogTitle;
        dialog.ShowSave();
        return dialog.FileName;
    } catch (const orlan::RuntimeError& e) {
        if (e.Number() == kCancelled) {
            if (!cancelMessage.empty())
                orlan::ui::MsgBox(cancelMessage, orlan::ui::vbInformation | orlan::ui::vbOKOnly, messages::kTitle);
            return {};
        }
        modError::ReportCurrent(std::string(messages::kBrowseFolderCode) + "-001", messages::kSaveFilenameError);
        return {};
    } catch (...) {
        modError::ReportCurrent(std::string(messages::kBrowseFolderCode) + "-001", messages::kSaveFilenameError);
        return {};
    }
}

std::string GetMyDocumentsFolder() {
    try {
        return orlan::report::DocumentsFolder().string();
    } catch (...) {
        modError::ReportCurrent(std::string(messages::kBrowseFolderCode) + "-002", messages::kMyDocumentsError);
        return {};
    }
}

}  // namespace PrintLayouts::modBrowseFolder
