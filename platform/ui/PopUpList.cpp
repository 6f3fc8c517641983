// The pop-up list (a context menu) in each user interface.
#include <istream>
#include <ostream>
#include <stdexcept>

#include "orlan/ui/EventLog.h"
#include "orlan/ui/EventLogUserInterface.h"
#include "orlan/ui/ScriptedUserInterface.h"
#include "orlan/ui/TerminalUserInterface.h"
#include "orlan/value/Text.h"

namespace orlan::ui {
namespace {

bool IsPickable(const PopUpEntry& entry) { return entry.enabled && entry.caption != "-"; }

// The number typed, from 1 to count, when it names an entry that can be picked.
std::optional<std::size_t> TypedPopUpEntry(const std::string& typed, const std::vector<PopUpEntry>& entries) {
    if (typed.empty() || typed.size() > 8 || typed.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t n = std::stoul(typed);
    if (n < 1 || n > entries.size() || !IsPickable(entries[n - 1])) return std::nullopt;
    return n - 1;
}

}  // namespace

std::optional<std::size_t> UserInterface::PopUpList(const std::vector<PopUpEntry>&) { return std::nullopt; }

std::optional<std::size_t> EventLogUserInterface::PopUpList(const std::vector<PopUpEntry>& entries) {
    std::string captions;
    for (const auto& entry : entries)
        if (entry.caption != "-") captions += (captions.empty() ? "" : ", ") + entry.caption;
    WriteEvent(EventType::Information, "Pop-up list " + captions + " (dismissed)");
    return std::nullopt;
}

void ScriptedUserInterface::QueuePopUpPick(const std::string& caption) {
    std::lock_guard lock(mutex_);
    popUpPicks_.emplace_back(caption);
}

void ScriptedUserInterface::QueuePopUpDismiss() {
    std::lock_guard lock(mutex_);
    popUpPicks_.emplace_back(std::nullopt);
}

std::vector<ShownPopUp> ScriptedUserInterface::PopUps() const {
    std::lock_guard lock(mutex_);
    return shownPopUps_;
}

std::optional<std::size_t> ScriptedUserInterface::PopUpList(const std::vector<PopUpEntry>& entries) {
    std::lock_guard lock(mutex_);
    std::optional<std::size_t> answer;
    if (!popUpPicks_.empty()) {
        const std::optional<std::string> scripted = popUpPicks_.front();
        popUpPicks_.pop_front();
        if (scripted) {
            for (std::size_t i = 0; i < entries.size() && !answer; ++i)
                if (entries[i].caption == *scripted && IsPickable(entries[i])) answer = i;
            if (!answer) {
                shownPopUps_.push_back({entries, std::nullopt});
                throw std::logic_error("scripted pop-up pick \"" + *scripted + "\" is not an enabled entry");
            }
        }
    }
    shownPopUps_.push_back({entries, answer});
    return answer;
}

std::optional<std::size_t> TerminalUserInterface::PopUpList(const std::vector<PopUpEntry>& entries) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].caption == "-") continue;
        out_ << "  " << (i + 1) << ". " << entries[i].caption << (entries[i].enabled ? "" : " (not available)") << '\n';
    }
    for (;;) {
        out_ << "Number to pick (empty line to dismiss): " << std::flush;
        std::string line;
        if (!Answerable() || !std::getline(in_, line)) {
            out_ << "dismissed\n";
            return std::nullopt;
        }
        const std::string typed = Trim(Replace(line, vbCr, ""));
        if (typed.empty()) return std::nullopt;
        if (auto picked = TypedPopUpEntry(typed, entries)) return picked;
        out_ << "Please type the number of an entry that is available.\n";
    }
}

}  // namespace orlan::ui
