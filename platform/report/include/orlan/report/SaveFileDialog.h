#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orlan::report {

// A save-file dialog, set up and shown as the classic common dialog is.
class SaveFileDialog {
public:
    static constexpr long kOverwritePrompt = 0x2;  // ask before replacing an existing file
    static constexpr long kCreatePrompt = 0x2000;  // ask before making a new file

    bool CancelError = false;  // a cancel raises error 32755
    std::string FileName;      // offered, then the one chosen
    long Flags = 0;
    std::string Filter;        // "Description|*.EXT|..."
    std::string DialogTitle;
    std::string DefaultExt;

    // Asks the installed dialog host for a file name, then the prompts of
    // the flags through the user interface. Cancelled: the file name is
    // empty, and error 32755 is raised when CancelError is set.
    void ShowSave();
};

// Who answers save dialogs. The host program installs one; without one
// the offered name is taken.
class FileDialogHost {
public:
    virtual ~FileDialogHost() = default;
    // The file name chosen, or none when the user cancels.
    virtual std::optional<std::string> AskSaveFileName(const SaveFileDialog& dialog) = 0;
};

void SetFileDialogHost(std::shared_ptr<FileDialogHost> host);
std::shared_ptr<FileDialogHost> CurrentFileDialogHost();

// A dialog host for tests: answers from a queue (a name, or none for a
// cancel); an empty queue takes the offered name. Every dialog is kept.
class ScriptedFileDialogs : public FileDialogHost {
public:
    void QueueAnswer(std::optional<std::string> answer);
    std::vector<SaveFileDialog> Shown() const;
    std::optional<std::string> AskSaveFileName(const SaveFileDialog& dialog) override;

private:
    mutable std::mutex mutex_;
    std::deque<std::optional<std::string>> answers_;
    std::vector<SaveFileDialog> shown_;
};

class ScopedFileDialogHost {
public:
    explicit ScopedFileDialogHost(std::shared_ptr<FileDialogHost> host);
    ~ScopedFileDialogHost();
    ScopedFileDialogHost(const ScopedFileDialogHost&) = delete;
    ScopedFileDialogHost& operator=(const ScopedFileDialogHost&) = delete;

private:
    std::shared_ptr<FileDialogHost> previous_;
};

// The user's documents folder as the XDG user directories name it
// (XDG_DOCUMENTS_DIR in user-dirs.dirs), else the home folder.
std::filesystem::path DocumentsFolder();

}  // namespace orlan::report
