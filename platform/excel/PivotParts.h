#pragma once

// What the workbook reader and the pivot workbook writer share about parts.

#include <pugixml.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "orlan/excel/Workbook.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::excel::detail {

// The declaration spreadsheet programs begin their XML parts with.
inline std::string XmlDeclaration() { return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"; }

// An XML part's bytes, with that declaration.
inline std::string XmlPartBytes(const pugi::xml_document& document) {
    std::ostringstream out;
    out << XmlDeclaration();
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

// The namespaces of the spreadsheet's parts and of their relationships.
inline constexpr const char* kSpreadsheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* kOfficeRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kPackageRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// The data pseudo-field among a pivot table's row or column fields.
inline constexpr int kDataPseudoField = -2;

// The folder of a part ("xl/worksheets/"), and the part of its relationships.
inline std::string FolderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

inline std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + name + ".rels";
}

// A relationship's target as a part name: relative to the part's folder, or
// from the package root when it begins with "/".
inline std::string ResolveTarget(const std::string& part, const std::string& target) {
    std::vector<std::string> pieces;
    const std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : FolderOf(part) + target;
    std::stringstream stream(path);
    for (std::string piece; std::getline(stream, piece, '/');) {
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            if (!pieces.empty()) pieces.pop_back();
        } else {
            pieces.push_back(piece);
        }
    }
    std::string joined;
    for (const std::string& piece : pieces) joined += (joined.empty() ? "" : "/") + piece;
    return joined;
}

// Adds a relationship of the type ("pivotTable") to a relationships part,
// which it begins when empty, and answers its id.
inline std::string AddRelationship(pugi::xml_document& rels, const std::string& type, const std::string& target) {
    pugi::xml_node root = rels.child("Relationships");
    if (!root) {
        root = rels.append_child("Relationships");
        root.append_attribute("xmlns") = kPackageRelationshipsNs;
    }
    std::string id;
    for (int n = 1;; ++n) {
        id = "rId" + std::to_string(n);
        if (!root.find_child_by_attribute("Relationship", "Id", id.c_str())) break;
    }
    pugi::xml_node rel = root.append_child("Relationship");
    rel.append_attribute("Id") = id.c_str();
    rel.append_attribute("Type") = (std::string(kOfficeRelationshipsNs) + "/" + type).c_str();
    rel.append_attribute("Target") = target.c_str();
    return id;
}

// Adds the part's content type to [Content_Types].
inline void AddContentType(pugi::xml_document& types, const std::string& part, const std::string& type) {
    pugi::xml_node item = types.child("Types").append_child("Override");
    item.append_attribute("PartName") = ("/" + part).c_str();
    item.append_attribute("ContentType") = ("application/vnd.openxmlformats-officedocument.spreadsheetml." + type).c_str();
}

// The connection types of the connections part.
inline constexpr int kOdbcConnectionType = 1;
inline constexpr int kOleDbConnectionType = 5;

}  // namespace orlan::excel::detail
