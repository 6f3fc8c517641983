#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "orlan/data/StatementWatcher.h"

namespace orlan::bench {

// Counts the statements a connection sends, by shape (the text with its
// literals taken out), so that a run shows where its round trips go.
class StatementTally : public data::StatementWatcher {
public:
    bool Allow(std::string_view sql) override;
    // The shapes sent most, with how many a quote, and the count by first word.
    void Print(int quotes) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, long> byShape_;
};

}  // namespace orlan::bench
