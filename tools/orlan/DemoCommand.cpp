#include "DemoCommand.h"

#include <fmt/core.h>

#include "orlan/value/Value.h"

namespace orlan::host {

int RunDemo(const std::filesystem::path& demoFolder) {
    std::filesystem::create_directories(demoFolder / "out");
    fmt::print("Orlansuite demo in {}\n", std::filesystem::absolute(demoFolder).string());
    fmt::print("  today is {} (day number {})\n", FormatDate(Today(), "dddd d mmmm yyyy"),
               CStr(Today().Serial()));
    fmt::print("  built so far: the value layer (variants, dates, money, text)\n");
    return 0;
}

}  // namespace orlan::host
