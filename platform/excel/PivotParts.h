#pragma once

// What the workbook reader and the pivot workbook writer share about parts.

#include <pugixml.hpp>

#include <optional>
#include <sstream>
#include <string>

#include "orlan/excel/Workbook.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::excel::detail {

// An XML part's bytes, with the declaration spreadsheet programs write.
inline std::string XmlPartBytes(const pugi::xml_document& document) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// A cache's connection split into its kind and the text after the prefix.
struct CacheConnection {
    bool oleDb = false;
    std::string text;
};

// The connection's kind and text; raises for a text of neither kind.
inline CacheConnection SplitCacheConnection(const std::string& connection) {
    if (orlan::StartsWithNoCase(connection, kOleDbPrefix))
        return {true, connection.substr(std::string(kOleDbPrefix).size())};
    if (orlan::StartsWithNoCase(connection, kOdbcPrefix))
        return {false, connection.substr(std::string(kOdbcPrefix).size())};
    orlan::Raise(kWorkbookError, "A pivot cache's connection begins with OLEDB; or ODBC;.", kWorkbookSource);
}

// The connection types of the connections part.
inline constexpr int kOdbcConnectionType = 1;
inline constexpr int kOleDbConnectionType = 5;

}  // namespace orlan::excel::detail
