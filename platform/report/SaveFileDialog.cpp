/*
 * Asks a host for the name of a file to save under and turns the reply into FileName. ShowSave
 * fetches the current host, puts the dialog to it, runs the prompts the flags ask for and then
 * either stores the name or clears it. The host is one process-wide pointer behind a mutex, which
 * a setter or a scope object can replace. With none installed, the offered name counts as the
 * reply.
 */
#include "orlan/report/SaveFileDialog.h"

#include <filesystem>

#include "orlan/report/ReportErrors.h"
#include "orlan/ui/MsgBox.h"

namespace orlan::report {
namespace {

std::mutex hostMutex;
// Takes no lock itself: callers must hold hostMutex while they use the reference.
std::shared_ptr<FileDialogHost>& InstalledHost() {
    static std::shared_ptr<FileDialogHost> host;
    return host;
}

// Nobody to ask: the offered name is the answer.
class OfferedNameHost : public FileDialogHost {
public:
    std::optional<std::string> AskSaveFileName(const SaveFileDialog& dialog) override { return dialog.FileName; }
};

// The prompts the flags ask for; false when the user says no.
bool ConfirmedByUser(const SaveFileDialog& dialog, const std::string& name) {
    // With an error code exists() does not throw; a path that cannot be examined counts as absent.
    std::error_code error;
    const bool exists = std::filesystem::exists(name, error);
    if ((dialog.Flags & SaveFileDialog::kOverwritePrompt) && exists)
        return ui::MsgBox(name + " already exists.\nDo you want to replace it?", ui::vbYesNo + ui::vbExclamation,
                          dialog.DialogTitle) == ui::vbYes;
    if ((dialog.Flags & SaveFileDialog::kCreatePrompt) && !exists)
        return ui::MsgBox(name + "\nThis file does not exist.\nDo you want to create it?", ui::vbYesNo + ui::vbQuestion,
                          dialog.DialogTitle) == ui::vbYes;
    return true;
}

}  // namespace

void SaveFileDialog::ShowSave() {
    // The returned pointer shares ownership, so the host lives through the question even if
    // another thread replaces it meanwhile. hostMutex is already released, so a slow host holds up
    // nobody.
    std::optional<std::string> answer = CurrentFileDialogHost()->AskSaveFileName(*this);
    if (answer && !answer->empty() && ConfirmedByUser(*this, *answer)) {
        FileName = *answer;
        return;
    }
    // No answer, an empty one and a refused prompt end alike. The name is cleared before the error
    // is raised, so a caller that catches it finds FileName empty.
    FileName.clear();
    if (CancelError) RaiseReportError(err::CancelError, "Cancel was selected.");
}

void SetFileDialogHost(std::shared_ptr<FileDialogHost> host) {
    std::lock_guard lock(hostMutex);
    InstalledHost() = std::move(host);
}

std::shared_ptr<FileDialogHost> CurrentFileDialogHost() {
    std::lock_guard lock(hostMutex);
    if (!InstalledHost()) return std::make_shared<OfferedNameHost>();
    return InstalledHost();
}

ScopedFileDialogHost::ScopedFileDialogHost(std::shared_ptr<FileDialogHost> host) {
    std::lock_guard lock(hostMutex);
    // Scopes must end in the reverse order of their start, since each puts back the host it found.
    // A host set inside the scope is dropped at its end.
    previous_ = std::move(InstalledHost());
    InstalledHost() = std::move(host);
}

ScopedFileDialogHost::~ScopedFileDialogHost() {
    std::lock_guard lock(hostMutex);
    InstalledHost() = std::move(previous_);
}

void ScriptedFileDialogs::QueueAnswer(std::optional<std::string> answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

std::vector<SaveFileDialog> ScriptedFileDialogs::Shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

std::optional<std::string> ScriptedFileDialogs::AskSaveFileName(const SaveFileDialog& dialog) {
    std::lock_guard lock(mutex_);
    // Recorded before an answer is taken, so the copy holds the name as offered.
    shown_.push_back(dialog);
    // A queued nullopt plays a cancelled dialog; an exhausted queue accepts the offered name.
    if (answers_.empty()) return dialog.FileName;
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

}  // namespace orlan::report
