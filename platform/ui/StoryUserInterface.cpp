#include "orlan/ui/StoryUserInterface.h"

#include <ostream>
#include <utility>
#include <vector>

#include "orlan/value/Text.h"

namespace orlan::ui {
namespace {

std::string_view SeverityWord(MsgBoxIcon icon) {
    switch (icon) {
        case MsgBoxIcon::Critical: return "error";
        case MsgBoxIcon::Exclamation: return "warning";
        case MsgBoxIcon::Question: return "question";
        case MsgBoxIcon::Information: return "information";
        case MsgBoxIcon::None: break;
    }
    return "message";
}

// The text's lines, CR LF or LF apart, without the blank ones.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : Split(Replace(Replace(text, vbCrLf, vbLf), vbCr, vbLf), vbLf))
        if (!Trim(line).empty()) lines.push_back(Trim(line));
    return lines;
}

// "first, second or third"
std::string OneOf(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
        list += words[i];
    }
    return list;
}

}  // namespace

std::string StoryMessage(const std::string& text, int style, const std::string& indent) {
    const std::string word(SeverityWord(MsgBoxIconOf(style)));
    std::vector<std::string> lines = TextLines(text);
    if (lines.empty()) lines.emplace_back("(no text)");
    const std::string under(indent.size() + word.size() + 2, ' ');
    std::string story = indent + word + ": " + lines.front() + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) story += under + lines[i] + "\n";
    const auto buttons = MsgBoxButtons(style);
    if (buttons.size() > 1) {
        std::vector<std::string> captions;
        for (const auto button : buttons) captions.emplace_back(ButtonCaption(button));
        story += under + "(" + OneOf(captions) + "? " + std::string(ButtonCaption(MsgBoxDefaultAnswer(style))) +
                 ", the default)\n";
    }
    return story;
}

StoryUserInterface::StoryUserInterface(std::ostream& out, std::function<void()> beforeLine)
    : out_(out), beforeLine_(std::move(beforeLine)) {}

void StoryUserInterface::Write(const std::string& lines) {
    std::lock_guard lock(mutex_);
    if (beforeLine_) beforeLine_();
    out_ << lines << std::flush;
}

MsgBoxResult StoryUserInterface::ShowMessage(const std::string& text, int style, const std::string&) {
    Write(StoryMessage(text, style));
    return MsgBoxDefaultAnswer(style);
}

std::optional<std::size_t> StoryUserInterface::PickFromList(const std::string& prompt,
                                                            const std::vector<std::string>& choices,
                                                            std::size_t current, const std::string& title) {
    const auto kept = UserInterface::PickFromList(prompt, choices, current, title);
    Write("  pick: " + Join(TextLines(prompt), " ") + " (" + (kept ? choices[*kept] + " kept" : "cancelled") +
          ")\n");
    return kept;
}

int StoryUserInterface::ChooseButton(const ButtonChoice& choice) {
    const int answer = UserInterface::ChooseButton(choice);
    std::string text = choice.title;
    for (const auto& line : choice.lines) text += (text.empty() ? "" : ": ") + line;
    Write("  choice: " + text + " (" +
          (answer > 0 ? choice.buttons[static_cast<std::size_t>(answer - 1)] + ", the default" : "closed") + ")\n");
    return answer;
}

std::optional<std::vector<std::string>> StoryUserInterface::OpenFiles(const OpenFileRequest& request) {
    Write("  open files: " + request.title + " (cancelled)\n");
    return std::nullopt;
}

std::string StoryUserInterface::BrowseForFolder(const std::string& prompt, const std::string&) {
    Write("  folder: " + Join(TextLines(prompt), " ") + " (cancelled)\n");
    return {};
}

std::optional<std::vector<std::size_t>> StoryUserInterface::PickSeveral(const std::string& title,
                                                                        const std::vector<std::string>&) {
    Write("  pick several: " + title + " (cancelled)\n");
    return std::nullopt;
}

std::optional<std::size_t> StoryUserInterface::PopUpList(const std::vector<PopUpEntry>&) {
    Write("  pop-up list (dismissed)\n");
    return std::nullopt;
}

}  // namespace orlan::ui
