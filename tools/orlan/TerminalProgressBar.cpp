#include "TerminalProgressBar.h"

#include <fmt/core.h>

#include <algorithm>
#include <ostream>

namespace orlan::host {
namespace {

constexpr std::size_t kKeyFieldColumns = 48;

}  // namespace

TerminalProgressBar::TerminalProgressBar(std::ostream& out, int barColumns) : out_(out), barColumns_(barColumns) {}

void TerminalProgressBar::SetProgressBarWidth(std::int32_t& lngMaxRecords) {
    width_ = lngMaxRecords;
    count_ = 0;
    Draw();
}

void TerminalProgressBar::UpdateProgressBar(std::int32_t& lngCount) {
    // Redrawn when the bar grows or the count reaches the width, not on every step.
    const int before = Filled();
    count_ = lngCount;
    if (Filled() != before || count_ == width_) Draw();
}

void TerminalProgressBar::DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) {
    // The operation's caption comes as both texts; a key comes with its label.
    keyField_ = strKeyFieldLabel == strKeyField || strKeyFieldLabel.empty() ? strKeyField
                                                                            : strKeyFieldLabel + ": " + strKeyField;
    if (keyField_.size() > kKeyFieldColumns) keyField_ = keyField_.substr(0, kKeyFieldColumns - 3) + "...";
    Draw();
}

int TerminalProgressBar::Filled() const {
    const double done = width_ > 0 ? std::clamp(static_cast<double>(count_) / width_, 0.0, 1.0) : 0.0;
    return static_cast<int>(done * barColumns_);
}

std::string TerminalProgressBar::Line() const {
    const int filled = Filled();
    return fmt::format("  [{}{}] {:>{}}/{}  {}", std::string(filled, '#'), std::string(barColumns_ - filled, '-'),
                       count_, std::to_string(width_).size(), width_, keyField_);
}

void TerminalProgressBar::Draw() {
    const std::string line = Line();
    if (line == drawn_) return;
    // Pad over what a longer earlier line left behind.
    const std::size_t pad = drawn_.size() > line.size() ? drawn_.size() - line.size() : 0;
    out_ << '\r' << line << std::string(pad, ' ') << std::flush;
    drawn_ = line;
}

void TerminalProgressBar::Finish() {
    if (drawn_.empty()) return;
    Draw();  // the last count, if the bar did not grow with it
    out_ << '\n' << std::flush;
    drawn_.clear();
}

TerminalProgress StartTerminalProgress(const OrlanShared::CallerContext& context, std::ostream& out) {
    TerminalProgress progress{std::make_shared<TerminalProgressBar>(out), std::make_shared<CommonKit::clsProgressBar>()};
    progress.bar->SetEvents(progress.view);
    progress.bar->pInitializeProgressBar(context.vstrSystemUserID, context.vlngPID, context.vstrDBtype,
                                         context.vstrOrlanDateEntryFormat, context.vstrCallingObjectID,
                                         context.vbooDisplayErrorMessage, context.vstrOrlanBuildNumber,
                                         context.vstrOrlanBuildDate);
    return progress;
}

}  // namespace orlan::host
