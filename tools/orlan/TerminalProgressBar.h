#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"

namespace orlan::host {

// Shows a progress bar's events. While the work goes on, the bar is drawn
// and redrawn on one line of the terminal (live), when there is one; a new
// width begins the next part of the work on the same bar. When the bar ends
// (Finish), it is erased there and its outcome is written as one plain line
// (lines): the bar as far as its last part got, the count against the
// width, and what the work was. A live bar is redrawn only when it grows,
// its text changes or the count reaches the width.
class TerminalProgressBar : public CommonKit::clsProgressBarEvents {
public:
    // live: where the bar is drawn while it runs; none when that is no terminal.
    TerminalProgressBar(std::ostream& lines, std::ostream* live, int barColumns = 30);
    ~TerminalProgressBar() override;
    TerminalProgressBar(const TerminalProgressBar&) = delete;
    TerminalProgressBar& operator=(const TerminalProgressBar&) = delete;

    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override;
    void UpdateProgressBar(std::int32_t& lngCount) override;
    void DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) override;

    // Ends the bar: erased from the terminal, its line written. Nothing is
    // written for a bar that never began. A bar that ends short of its
    // width says why when told: the work sized it for more steps than it
    // takes.
    void Finish(const std::string& whyShort = {});

    // The live line as it would be drawn now.
    std::string Line() const;
    // The plain line the bar ends with, as it stands now (without the line break).
    std::string FinalLine(const std::string& whyShort = {}) const;

    // Erases the bar drawn on the terminal, if one is, so that the next
    // line written starts on a line of its own; the bar is drawn again at
    // its next change.
    static void EraseLive();

private:
    std::string Bar() const;
    std::string ShownText() const;
    void Draw();
    void Erase();

    std::ostream& lines_;
    std::ostream* live_;
    int barColumns_;
    bool begun_ = false;
    std::int32_t width_ = 0;
    std::int32_t count_ = 0;
    std::string caption_;  // what the work is
    std::string key_;      // the item it is at, with its label
    std::string drawn_;      // what the terminal shows
    std::string drawnText_;  // the text part of it
};

// Where bars are drawn live: standard error when it is a terminal, else nowhere.
std::ostream* LiveProgressTerminal();

// A component progress bar shown through a TerminalProgressBar: the bar a
// class is handed and its view. Ending the bar is the view's Finish (or its
// end of life).
struct TerminalProgress {
    std::shared_ptr<TerminalProgressBar> view;
    std::shared_ptr<CommonKit::clsProgressBar> bar;
};
// lines: where each finished bar's line goes; the live bar goes to LiveProgressTerminal().
TerminalProgress StartTerminalProgress(const OrlanShared::CallerContext& context, std::ostream& lines);

}  // namespace orlan::host
