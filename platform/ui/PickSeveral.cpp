// The list of several picks in each user interface.
#include <algorithm>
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

// The numbers of a typed line ("1, 3 2"), each from 1 to count; none when a
// word is no such number.
std::optional<std::vector<std::size_t>> TypedPicks(const std::string& line, std::size_t count) {
    std::vector<std::size_t> picks;
    std::string word;
    auto take = [&]() {
        if (word.empty()) return true;
        const bool digits = word.find_first_not_of("0123456789") == std::string::npos && word.size() < 9;
        if (!digits) return false;
        const std::size_t n = std::stoul(word);
        word.clear();
        if (n < 1 || n > count) return false;
        picks.push_back(n - 1);
        return true;
    };
    for (const char c : line) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\r') {
            if (!take()) return std::nullopt;
        } else {
            word += c;
        }
    }
    if (!take()) return std::nullopt;
    return picks;
}

}  // namespace

std::optional<std::vector<std::size_t>> UserInterface::PickSeveral(const std::string&,
                                                                   const std::vector<std::string>&) {
    return std::nullopt;
}

std::optional<std::vector<std::size_t>> EventLogUserInterface::PickSeveral(const std::string& title,
                                                                           const std::vector<std::string>&) {
    WriteEvent(EventType::Information, title + " (cancelled)");
    return std::nullopt;
}

void ScriptedUserInterface::QueuePicks(std::vector<std::string> entries) {
    std::lock_guard lock(mutex_);
    multiPicks_.emplace_back(std::move(entries));
}

void ScriptedUserInterface::QueuePicksCancel() {
    std::lock_guard lock(mutex_);
    multiPicks_.emplace_back(std::nullopt);
}

std::vector<ShownMultiPick> ScriptedUserInterface::MultiPicks() const {
    std::lock_guard lock(mutex_);
    return shownMultiPicks_;
}

std::optional<std::vector<std::size_t>> ScriptedUserInterface::PickSeveral(const std::string& title,
                                                                           const std::vector<std::string>& entries) {
    std::lock_guard lock(mutex_);
    std::optional<std::vector<std::size_t>> answer;
    if (!multiPicks_.empty()) {
        const std::optional<std::vector<std::string>> scripted = multiPicks_.front();
        multiPicks_.pop_front();
        if (scripted) {
            answer.emplace();
            for (const std::string& entry : *scripted) {
                const auto it = std::find(entries.begin(), entries.end(), entry);
                if (it == entries.end()) {
                    shownMultiPicks_.push_back({title, entries, std::nullopt});
                    throw std::logic_error("scripted pick \"" + entry + "\" is not an entry of \"" + title + "\"");
                }
                answer->push_back(static_cast<std::size_t>(it - entries.begin()));
            }
        }
    }
    shownMultiPicks_.push_back({title, entries, answer});
    return answer;
}

std::optional<std::vector<std::size_t>> TerminalUserInterface::PickSeveral(const std::string& title,
                                                                           const std::vector<std::string>& entries) {
    std::lock_guard lock(mutex_);
    out_ << title << '\n';
    for (std::size_t i = 0; i < entries.size(); ++i) out_ << "  " << (i + 1) << ". " << entries[i] << '\n';
    for (;;) {
        out_ << "Numbers to pick (empty line for none, c to cancel): " << std::flush;
        std::string line;
        if (!Answerable() || !std::getline(in_, line)) {
            out_ << "cancelled\n";
            return std::nullopt;
        }
        const std::string typed = Trim(Replace(line, vbCr, ""));
        if (EqualsNoCase(typed, "c") || EqualsNoCase(typed, "cancel")) return std::nullopt;
        if (auto picks = TypedPicks(typed, entries.size())) return picks;
        out_ << "Please type numbers from 1 to " << entries.size() << ".\n";
    }
}

}  // namespace orlan::ui
