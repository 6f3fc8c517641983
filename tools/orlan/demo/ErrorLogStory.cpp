#include "ErrorLogStory.h"

#include <fmt/core.h>

#include "../ErrorLogRows.h"

namespace orlan::host::demo {

void TellNewErrorLogRows(DemoContext& demo) {
    for (const ErrorLogRow& row : ErrorLogRowsAfter(demo.connection, demo.lastErrorLogRow)) {
        demo.lastErrorLogRow = row.id;
        std::string prefix = "  error log: ";
        for (const std::string& line : DescriptionLines(row.description)) {
            fmt::print("{}{}\n", prefix, line);
            prefix = std::string(prefix.size(), ' ');
        }
    }
}

}  // namespace orlan::host::demo
