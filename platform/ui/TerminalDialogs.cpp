#include <istream>
#include <ostream>

#include "orlan/ui/TerminalUserInterface.h"
#include "orlan/value/Text.h"

namespace orlan::ui {
namespace {

std::string TypedLine(std::string line) { return Trim(Replace(line, vbCr, "")); }

}  // namespace

int TerminalUserInterface::ChooseButton(const ButtonChoice& choice) {
    std::lock_guard lock(mutex_);
    if (!choice.title.empty()) out_ << choice.title << '\n';
    for (const auto& line : choice.lines) out_ << line << '\n';
    for (std::size_t i = 0; i < choice.buttons.size(); ++i)
        out_ << (i == choice.defaultButton ? "* " : "  ") << (i + 1) << ". " << choice.buttons[i] << '\n';
    const int fallback = UserInterface::ChooseButton(choice);
    for (;;) {
        out_ << "Number or button (default " << (fallback > 0 ? choice.buttons[fallback - 1] : "close") << "): "
             << std::flush;
        std::string line;
        if (!Answerable()) {
            out_ << (fallback > 0 ? choice.buttons[fallback - 1] : "close") << '\n';
            return fallback;
        }
        if (!std::getline(in_, line)) {
            out_ << "closed\n";
            return 0;
        }
        const std::string typed = TypedLine(line);
        if (typed.empty()) return fallback;
        if (EqualsNoCase(typed, "esc") && choice.cancelButton && *choice.cancelButton < choice.buttons.size())
            return static_cast<int>(*choice.cancelButton) + 1;
        if (typed.find_first_not_of("0123456789") == std::string::npos && typed.size() < 9) {
            const std::size_t n = std::stoul(typed);
            if (n >= 1 && n <= choice.buttons.size()) return static_cast<int>(n);
        }
        for (std::size_t i = 0; i < choice.buttons.size(); ++i)
            if (EqualsNoCase(typed, choice.buttons[i])) return static_cast<int>(i) + 1;
        out_ << "Please type a number from 1 to " << choice.buttons.size() << " or a button's caption.\n";
    }
}

std::optional<std::vector<std::string>> TerminalUserInterface::OpenFiles(const OpenFileRequest& request) {
    std::lock_guard lock(mutex_);
    out_ << request.title << '\n';
    if (!request.filter.empty()) out_ << "Files: " << request.filter << '\n';
    if (!Answerable()) {
        out_ << "cancelled\n";
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (;;) {
        out_ << (request.multiSelect ? "File (empty line to finish): " : "File (empty line to cancel): ") << std::flush;
        std::string line;
        if (!std::getline(in_, line)) break;
        const std::string typed = TypedLine(line);
        if (typed.empty()) break;
        files.push_back(typed);
        if (!request.multiSelect) break;
    }
    if (files.empty()) return std::nullopt;
    return files;
}

std::string TerminalUserInterface::BrowseForFolder(const std::string& prompt, const std::string& startFolder) {
    std::lock_guard lock(mutex_);
    out_ << prompt << '\n' << "Folder (default " << startFolder << "): " << std::flush;
    std::string line;
    if (!Answerable() || !std::getline(in_, line)) {
        out_ << "cancelled\n";
        return {};
    }
    const std::string typed = TypedLine(line);
    return typed.empty() ? startFolder : typed;
}

}  // namespace orlan::ui
