#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"

namespace orlan::bench {

// Hears a run's progress bar and notes the time each tenth of its quotes
// took, so that a run whose quotes slow down as the tables grow shows it.
class RunPace : public CommonKit::clsProgressBarEvents {
public:
    explicit RunPace(int quotes);
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override;
    void UpdateProgressBar(std::int32_t& lngCount) override;
    void DisplayProgressKeyField(std::string&, std::string&) override {}

    // Milliseconds a quote in each tenth of the run, as text.
    std::string Tenths() const;

private:
    int quotes_;
    std::chrono::steady_clock::time_point last_;
    std::vector<double> tenths_;
};

}  // namespace orlan::bench
