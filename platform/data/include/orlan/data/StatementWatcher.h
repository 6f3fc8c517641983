#pragma once

#include <string_view>

namespace orlan::data {

// Sees every statement a connection sends to its database, before it goes:
// tests count statements and make a chosen one fail, benchmarks count them.
class StatementWatcher {
public:
    virtual ~StatementWatcher() = default;
    // Answers false to make the statement fail as a failing database
    // statement does (a provider error), without sending it.
    virtual bool Allow(std::string_view sql) = 0;
};

}  // namespace orlan::data
