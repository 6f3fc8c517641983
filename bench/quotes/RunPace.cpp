/*
 * Times a run in blocks of a tenth of its quotes, driven by the calls its progress bar makes.
 */
#include "RunPace.h"

#include <fmt/core.h>

namespace orlan::bench {

RunPace::RunPace(int quotes) : quotes_(quotes), last_(std::chrono::steady_clock::now()) {}

void RunPace::SetProgressBarWidth(std::int32_t&) { last_ = std::chrono::steady_clock::now(); }

// The bar counts 1 when the run starts and 1 for each quote reconciled.
void RunPace::UpdateProgressBar(std::int32_t& lngCount) {
    const int tenth = quotes_ / 10;
    const int reconciled = lngCount - 1;
    // Under ten quotes the tenth is 0, and leaving here avoids dividing by it. With 1,003 quotes,
    // figures are noted at 100, 200 and on to 1,000; the last three go untimed.
    if (tenth == 0 || reconciled == 0 || reconciled % tenth != 0) return;
    const auto now = std::chrono::steady_clock::now();
    tenths_.push_back(std::chrono::duration<double, std::milli>(now - last_).count() / tenth);
    last_ = now;
}

std::string RunPace::Tenths() const {
    std::string text;
    for (double milliseconds : tenths_) text += fmt::format("{}{:.2f}", text.empty() ? "" : " ", milliseconds);
    return text;
}

}  // namespace orlan::bench
