#pragma once

#include <filesystem>
#include <string>

#include "orlan/data/Connection.h"

namespace orlan::host::demo {

// What every step of the demo works with.
struct DemoContext {
    std::string connectionText;  // the demo database
    data::ConnectionPtr connection;
    std::filesystem::path outputFolder;  // documents go here
};

// The steps of the main road, in order; each lives in a file of its own.
void ShowFinance(DemoContext& demo);       // current period, next invoice number
void BuildPermissions(DemoContext& demo);  // composite permissions, with a progress bar

}  // namespace orlan::host::demo
