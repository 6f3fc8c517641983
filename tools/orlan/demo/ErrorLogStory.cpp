#include "ErrorLogStory.h"

#include <fmt/core.h>

#include "orlan/data/Recordset.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

void TellNewErrorLogRows(DemoContext& demo) {
    data::Recordset rows;
    rows.Open("SELECT ErrorLogID, ErrorDescription FROM OrlanErrorLog WHERE ErrorLogID > " +
                  std::to_string(demo.lastErrorLogRow) + " ORDER BY ErrorLogID",
              demo.connection);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        demo.lastErrorLogRow = CLng(rows["ErrorLogID"].Value());
        const Variant description = rows["ErrorDescription"].Value();
        std::string prefix = "  error log: ";
        for (const std::string& line : Split(Replace(description.IsNull() ? "" : CStr(description), "\r\n", "\n"), "\n")) {
            if (Trim(line).empty()) continue;
            fmt::print("{}{}\n", prefix, Trim(line));
            prefix = std::string(prefix.size(), ' ');
        }
    }
}

}  // namespace orlan::host::demo
