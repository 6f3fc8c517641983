#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"

namespace orlan::host {

// Shows a progress bar's events on one terminal line: the bar, the count
// against the width, and the key field of the item being processed. It
// redraws when the bar grows, the key field changes or the count reaches
// the width, so that a long run writes a few dozen lines, not one a step.
class TerminalProgressBar : public CommonKit::clsProgressBarEvents {
public:
    explicit TerminalProgressBar(std::ostream& out, int barColumns = 30);

    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override;
    void UpdateProgressBar(std::int32_t& lngCount) override;
    void DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) override;

    // Ends the line the bar is drawn on.
    void Finish();

    // The line as it would be drawn now (without the carriage return).
    std::string Line() const;

private:
    int Filled() const;
    void Draw();

    std::ostream& out_;
    int barColumns_;
    std::int32_t width_ = 0;
    std::int32_t count_ = 0;
    std::string keyField_;
    std::string drawn_;
};

// A component progress bar drawn on the terminal: the bar a class is handed
// and the line that shows it.
struct TerminalProgress {
    std::shared_ptr<TerminalProgressBar> view;
    std::shared_ptr<CommonKit::clsProgressBar> bar;
};
TerminalProgress StartTerminalProgress(const OrlanShared::CallerContext& context, std::ostream& out);

}  // namespace orlan::host
