#include "TerminalProgressBar.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "orlan/ui/EventLog.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

constexpr std::size_t kTextColumns = 48;

// The bar drawn on the terminal now, if any: a story line or a message box
// written meanwhile erases it first.
TerminalProgressBar* g_drawn = nullptr;

// Captions are written for desktop labels, where "&&" shows one "&".
std::string Shown(const std::string& text) { return Trim(Replace(text, "&&", "&")); }

// A caption without the request to wait that ends it: the bar's last line
// says the work is done.
std::string WithoutWaitRequest(std::string caption) {
    for (;;) {
        const std::string before = caption;
        caption = Trim(caption);
        while (!caption.empty() && (caption.back() == '.' || caption.back() == ',' || caption.back() == ':'))
            caption.pop_back();
        const std::string lower = LCase(caption);
        for (const std::string_view request : {"please wait", "wait"})
            if (lower.size() >= request.size() && lower.compare(lower.size() - request.size(), request.size(), request) == 0) {
                caption.erase(caption.size() - request.size());
                break;
            }
        if (caption == before) return caption;
    }
}

std::string Cut(const std::string& text) {
    return text.size() > kTextColumns ? text.substr(0, kTextColumns - 3) + "..." : text;
}

}  // namespace

TerminalProgressBar::TerminalProgressBar(std::ostream& lines, std::ostream* live, int barColumns)
    : lines_(lines), live_(live), barColumns_(barColumns) {}

TerminalProgressBar::~TerminalProgressBar() {
    try {
        Finish();
    } catch (...) {
        // A stream that fails while the bar ends is no reason to end the program.
        orlan::ui::WriteCaughtFailure("orlan: the progress bar could not be ended");
    }
}

void TerminalProgressBar::SetProgressBarWidth(std::int32_t& lngMaxRecords) {
    // A new width begins the next part of the work on the same bar.
    begun_ = true;
    width_ = lngMaxRecords;
    count_ = 0;
    Draw();
}

void TerminalProgressBar::UpdateProgressBar(std::int32_t& lngCount) {
    // Redrawn when the bar grows or the count reaches the width, not on every step.
    const std::string before = Bar();
    count_ = lngCount;
    if (Bar().substr(0, barColumns_ + 2) != before.substr(0, barColumns_ + 2) || count_ == width_) Draw();
}

void TerminalProgressBar::DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) {
    // The operation's caption comes as both texts (or without a label); a key comes with its label.
    if (strKeyFieldLabel == strKeyField || Trim(strKeyFieldLabel).empty() || Trim(strKeyField).empty()) {
        caption_ = Shown(Trim(strKeyField).empty() ? strKeyFieldLabel : strKeyField);
        key_.clear();
    } else {
        std::string label = Shown(strKeyFieldLabel);
        while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
        key_ = label + ": " + Shown(strKeyField);
    }
    // Redrawn when the text shown changes, not for each key that repeats.
    if (Cut(ShownText()) != drawnText_) Draw();
}

std::string TerminalProgressBar::Bar() const {
    const double done = width_ > 0 ? std::clamp(static_cast<double>(count_) / width_, 0.0, 1.0) : 0.0;
    const int filled = static_cast<int>(done * barColumns_);
    return fmt::format("[{}{}] {}/{}", std::string(filled, '#'), std::string(barColumns_ - filled, '-'), count_,
                       width_);
}

std::string TerminalProgressBar::ShownText() const { return key_.empty() ? caption_ : key_; }

std::string TerminalProgressBar::Line() const {
    const std::string text = Cut(ShownText());
    return "  " + Bar() + (text.empty() ? "" : "  " + text);
}

std::string TerminalProgressBar::FinalLine(const std::string& whyShort) const {
    std::string what = WithoutWaitRequest(caption_);
    // Without a caption, the kind of item it went through.
    if (what.empty()) what = key_.substr(0, key_.find(':'));
    if (width_ == 0 && count_ == 0) return "  " + (what.empty() ? std::string("progress") : what) + ": nothing to do";
    const std::string reason = count_ < width_ && !whyShort.empty() ? " (" + whyShort + ")" : "";
    return "  " + Bar() + (what.empty() ? "" : "  " + what) + reason;
}

void TerminalProgressBar::Draw() {
    // Nothing to draw before the work knows its steps.
    if (!live_ || !begun_ || (width_ == 0 && count_ == 0)) return;
    const std::string line = Line();
    if (line == drawn_ && g_drawn == this) return;
    if (g_drawn && g_drawn != this) g_drawn->Erase();
    // What the story wrote so far comes first on the terminal.
    std::cout.flush();
    std::fflush(stdout);
    const std::size_t pad = drawn_.size() > line.size() ? drawn_.size() - line.size() : 0;
    *live_ << '\r' << line << std::string(pad, ' ') << '\r' << std::flush;
    drawn_ = line;
    drawnText_ = Cut(ShownText());
    g_drawn = this;
}

void TerminalProgressBar::Erase() {
    if (g_drawn != this) return;
    if (live_ && !drawn_.empty()) *live_ << '\r' << std::string(drawn_.size(), ' ') << '\r' << std::flush;
    drawn_.clear();
    drawnText_.clear();
    g_drawn = nullptr;
}

void TerminalProgressBar::EraseLive() {
    if (g_drawn) g_drawn->Erase();
}

void TerminalProgressBar::Finish(const std::string& whyShort) {
    Erase();
    if (begun_) lines_ << FinalLine(whyShort) << '\n' << std::flush;
    begun_ = false;
    width_ = count_ = 0;
    key_.clear();
    caption_.clear();
}

std::ostream* LiveProgressTerminal() {
    static const bool terminal = ::isatty(STDERR_FILENO) != 0;
    return terminal ? &std::cerr : nullptr;
}

TerminalProgress StartTerminalProgress(const OrlanShared::CallerContext& context, std::ostream& lines) {
    TerminalProgress progress{std::make_shared<TerminalProgressBar>(lines, LiveProgressTerminal()),
                              std::make_shared<CommonKit::clsProgressBar>()};
    progress.bar->SetEvents(progress.view);
    progress.bar->pInitializeProgressBar(context.vstrSystemUserID, context.vlngPID, context.vstrDBtype,
                                         context.vstrOrlanDateEntryFormat, context.vstrCallingObjectID,
                                         context.vbooDisplayErrorMessage, context.vstrOrlanBuildNumber,
                                         context.vstrOrlanBuildDate);
    return progress;
}

}  // namespace orlan::host
