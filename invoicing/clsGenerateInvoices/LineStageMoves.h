#pragma once

// Timesheet lines moved to new stages, written together: the lines that go
// from one stage (and previous stage) to the same new stage by one statement
// per few hundred of them, found by key, each only while it still stands at
// the stages it was read with. The previous stage is cleared.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace BillingEngine {

class LineStageMoves {
public:
    void Add(const orlan::Variant& lineID, const orlan::Variant& stage, const orlan::Variant& previousStage,
             long newStage);
    // Raises "changed meanwhile" when a line no longer stood where it was
    // read; lastStatement is each statement as it is built.
    void Write(orlan::data::Connection& connection, orlan::data::Statement& lastStatement) const;

private:
    struct Move {
        std::optional<long> stage;
        std::optional<long> previousStage;
        long newStage = 0;
        bool operator<(const Move& other) const;
    };
    std::map<Move, std::vector<long>> lines_;
};

}  // namespace BillingEngine
