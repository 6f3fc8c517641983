#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

// One message box as the code under test showed it, and the answer it got.
struct ShownMessage {
    std::string text;
    int style = vbOKOnly;
    std::string title;
    MsgBoxResult answer = vbOK;
};

// One pick from a list as the code under test asked for it, and the answer.
struct ShownPick {
    std::string prompt;
    std::vector<std::string> choices;
    std::size_t current = 0;
    std::string title;
    std::optional<std::size_t> answer;
};

// One window of buttons as shown, and its answer (0 when closed).
struct ShownChoice {
    ButtonChoice choice;
    int answer = 0;
};

// One list of several picks as shown, and its answer (none: cancelled).
struct ShownMultiPick {
    std::string title;
    std::vector<std::string> entries;
    std::optional<std::vector<std::size_t>> answer;
};

// One pop-up list as shown, and the entry picked (none: dismissed).
struct ShownPopUp {
    std::vector<PopUpEntry> entries;
    std::optional<std::size_t> answer;
};

// One file or folder dialog as shown, and its answer.
struct ShownOpenFiles {
    OpenFileRequest request;
    std::optional<std::vector<std::string>> answer;
};
struct ShownFolderBrowser {
    std::string prompt;
    std::string startFolder;
    std::string answer;
};

// A user interface for tests: answers come from a queue, in order, and an
// empty queue answers each box's default button. Every box is recorded.
// Picks from a list have a queue of their own: a choice by its text, or a
// cancel; an empty queue keeps the current choice. Windows of buttons,
// file dialogs and folder browsers have queues of their own too: an empty
// one presses the default button or cancels the dialog.
class ScriptedUserInterface : public UserInterface {
public:
    // Queues answers for the boxes still to come. An answer that is not one
    // of the buttons of the box it meets raises std::logic_error, since the
    // script and the code under test have then gone out of step.
    void QueueAnswer(MsgBoxResult answer);
    void QueueAnswers(std::initializer_list<MsgBoxResult> answers);
    std::size_t PendingAnswers() const;

    std::vector<ShownMessage> Messages() const;

    // Queues the choice to pick (its text) for the next pick; a choice that
    // is not in the list it meets raises std::logic_error.
    void QueuePick(const std::string& choice);
    void QueuePickCancel();
    std::vector<ShownPick> Picks() const;
    // Windows of buttons: a button by its caption, Enter (the default
    // button), Esc (the cancel button) or the close box. A caption that is
    // not a button, or Esc where there is no cancel button, raises
    // std::logic_error.
    void QueueButton(const std::string& caption);
    void QueueEnter();
    void QueueEscape();
    void QueueClose();
    std::vector<ShownChoice> Choices() const;

    void QueueOpenFiles(std::vector<std::string> files);
    void QueueOpenFilesCancel();
    std::vector<ShownOpenFiles> OpenFileDialogs() const;

    // Lists of several picks: the entries to pick (their texts, in order), or
    // a cancel; an empty queue cancels. An entry that is not in the list it
    // meets raises std::logic_error.
    void QueuePicks(std::vector<std::string> entries);
    void QueuePicksCancel();
    std::vector<ShownMultiPick> MultiPicks() const;

    // Pop-up lists: the entry to pick (its caption), or a dismissal; an empty
    // queue dismisses. A caption that is not an enabled entry of the list it
    // meets raises std::logic_error.
    void QueuePopUpPick(const std::string& caption);
    void QueuePopUpDismiss();
    std::vector<ShownPopUp> PopUps() const;

    void QueueFolder(const std::string& folder);
    void QueueFolderCancel();
    std::vector<ShownFolderBrowser> FolderBrowsers() const;

    // Forgets the recorded messages; queued answers stay.
    void Clear();

    MsgBoxResult ShowMessage(const std::string& text, int style, const std::string& title) override;
    std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                            std::size_t current, const std::string& title) override;
    int ChooseButton(const ButtonChoice& choice) override;
    std::optional<std::vector<std::string>> OpenFiles(const OpenFileRequest& request) override;
    std::string BrowseForFolder(const std::string& prompt, const std::string& startFolder) override;
    std::optional<std::vector<std::size_t>> PickSeveral(const std::string& title,
                                                        const std::vector<std::string>& entries) override;
    std::optional<std::size_t> PopUpList(const std::vector<PopUpEntry>& entries) override;

private:
    enum class Key { Button, Enter, Escape, Close };
    struct ScriptedKey {
        Key key;
        std::string caption;
    };
    mutable std::mutex mutex_;
    std::deque<MsgBoxResult> answers_;
    std::vector<ShownMessage> messages_;
    std::deque<std::optional<std::string>> picks_;
    std::vector<ShownPick> shownPicks_;
    std::deque<ScriptedKey> keys_;
    std::vector<ShownChoice> choices_;
    std::deque<std::optional<std::vector<std::string>>> openFiles_;
    std::vector<ShownOpenFiles> shownOpenFiles_;
    std::deque<std::string> folders_;
    std::vector<ShownFolderBrowser> shownFolders_;
    std::deque<std::optional<std::vector<std::string>>> multiPicks_;
    std::vector<ShownMultiPick> shownMultiPicks_;
    std::deque<std::optional<std::string>> popUpPicks_;
    std::vector<ShownPopUp> shownPopUps_;
};

}  // namespace orlan::ui
