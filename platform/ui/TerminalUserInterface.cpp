#include "orlan/ui/TerminalUserInterface.h"

#include <istream>
#include <ostream>

#include "orlan/interruption/StopRequest.h"
#include "orlan/value/Text.h"

namespace orlan::ui {
namespace {

std::string_view IconWord(MsgBoxIcon icon) {
    switch (icon) {
        case MsgBoxIcon::Critical: return "error";
        case MsgBoxIcon::Question: return "question";
        case MsgBoxIcon::Exclamation: return "warning";
        case MsgBoxIcon::Information: return "information";
        case MsgBoxIcon::None: break;
    }
    return {};
}

// "Orlan [warning]": the title and the icon, either of which may be absent.
std::string Heading(const std::string& title, MsgBoxIcon icon) {
    std::string heading = title;
    const auto word = IconWord(icon);
    if (!word.empty()) {
        if (!heading.empty()) heading += ' ';
        heading += "[" + std::string(word) + "]";
    }
    return heading;
}

// Message texts are written with CR LF line breaks; a terminal wants LF.
std::string TerminalLines(const std::string& text) {
    return Replace(Replace(text, vbCrLf, vbLf), vbCr, vbLf);
}

// "[Y]es / [N]o (default Yes): "
std::string ChoicesPrompt(int style) {
    std::string prompt;
    for (const auto button : MsgBoxButtons(style)) {
        const auto caption = ButtonCaption(button);
        if (!prompt.empty()) prompt += " / ";
        prompt += "[" + std::string(caption.substr(0, 1)) + "]" + std::string(caption.substr(1));
    }
    return prompt + " (default " + std::string(ButtonCaption(MsgBoxDefaultAnswer(style))) + "): ";
}

// "Y, N or C"
std::string Initials(int style) {
    const auto buttons = MsgBoxButtons(style);
    std::string list;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) list += i + 1 == buttons.size() ? " or " : ", ";
        list += ButtonCaption(buttons[i]).substr(0, 1);
    }
    return list;
}

// The button a typed answer names: its caption or its first letter, case aside.
bool ParseAnswer(const std::string& line, int style, MsgBoxResult& answer) {
    const std::string typed = LCase(Trim(Replace(line, vbCr, "")));
    if (typed.empty()) {
        answer = MsgBoxDefaultAnswer(style);
        return true;
    }
    for (const auto button : MsgBoxButtons(style)) {
        const std::string caption = LCase(ButtonCaption(button));
        if (typed == caption || typed == caption.substr(0, 1)) {
            answer = button;
            return true;
        }
    }
    return false;
}

}  // namespace

TerminalUserInterface::TerminalUserInterface(std::ostream& out, std::istream& in, bool interactive)
    : out_(out), in_(in), interactive_(interactive) {}

bool TerminalUserInterface::Answerable() const { return interactive_ && !interruption::StopRequested(); }

MsgBoxResult TerminalUserInterface::ShowMessage(const std::string& text, int style, const std::string& title) {
    std::lock_guard lock(mutex_);
    const auto heading = Heading(title, MsgBoxIconOf(style));
    if (!heading.empty()) out_ << heading << '\n';
    out_ << TerminalLines(text) << '\n';
    return ReadAnswer(style);
}

MsgBoxResult TerminalUserInterface::ReadAnswer(int style) {
    const auto fallback = MsgBoxDefaultAnswer(style);
    for (;;) {
        out_ << ChoicesPrompt(style) << std::flush;
        std::string line;
        if (!Answerable() || !std::getline(in_, line)) {
            out_ << ButtonCaption(fallback) << '\n';
            return fallback;
        }
        MsgBoxResult answer = fallback;
        if (ParseAnswer(line, style, answer)) return answer;
        out_ << "Please answer " << Initials(style) << ".\n";
    }
}

std::optional<std::size_t> TerminalUserInterface::PickFromList(const std::string& prompt,
                                                               const std::vector<std::string>& choices,
                                                               std::size_t current, const std::string& title) {
    std::lock_guard lock(mutex_);
    if (!title.empty()) out_ << title << '\n';
    out_ << TerminalLines(prompt) << '\n';
    for (std::size_t i = 0; i < choices.size(); ++i)
        out_ << (i == current ? "* " : "  ") << (i + 1) << ". " << choices[i] << '\n';
    const std::optional<std::size_t> kept =
        current < choices.size() ? std::optional<std::size_t>(current) : std::nullopt;
    for (;;) {
        out_ << "Number or name (default " << (kept ? choices[*kept] : std::string("cancel")) << ", c to cancel): "
             << std::flush;
        std::string line;
        if (!Answerable() || !std::getline(in_, line)) {
            out_ << (kept ? choices[*kept] : std::string("cancel")) << '\n';
            return kept;
        }
        const std::string typed = Trim(Replace(line, vbCr, ""));
        if (typed.empty()) return kept;
        if (EqualsNoCase(typed, "c") || EqualsNoCase(typed, "cancel")) return std::nullopt;
        bool digits = typed.find_first_not_of("0123456789") == std::string::npos;
        if (digits && typed.size() < 9) {
            const std::size_t n = std::stoul(typed);
            if (n >= 1 && n <= choices.size()) return n - 1;
        }
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (EqualsNoCase(typed, choices[i])) return i;
        out_ << "Please type a number from 1 to " << choices.size() << " or a name from the list.\n";
    }
}

}  // namespace orlan::ui
