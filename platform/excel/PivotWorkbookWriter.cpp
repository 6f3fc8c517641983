#include "orlan/excel/PivotWorkbookWriter.h"

#include <pugixml.hpp>

#include "PackageParts.h"
#include "PivotCacheBuilder.h"
#include "PivotParts.h"
#include "PivotSheetCells.h"
#include "PivotTableLayout.h"
#include "SpreadsheetConnection.h"
#include "orlan/excel/Workbook.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::excel {
namespace {

using detail::kOfficeRelationshipsNs;
using detail::kPackageRelationshipsNs;
using detail::kSpreadsheetNs;
constexpr const char* kContentTypeBase = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

pugi::xml_node RootOf(pugi::xml_document& document, const char* name, const char* ns, bool withRelations) {
    pugi::xml_node root = document.append_child(name);
    root.append_attribute("xmlns") = ns;
    if (withRelations) root.append_attribute("xmlns:r") = kOfficeRelationshipsNs;
    return root;
}

std::string Relationships(std::initializer_list<std::pair<const char*, const char*>> typeAndTarget) {
    pugi::xml_document rels;
    pugi::xml_node root = RootOf(rels, "Relationships", kPackageRelationshipsNs, false);
    int id = 1;
    for (const auto& [type, target] : typeAndTarget) {
        pugi::xml_node rel = root.append_child("Relationship");
        rel.append_attribute("Id") = ("rId" + std::to_string(id++)).c_str();
        rel.append_attribute("Type") = (std::string(kOfficeRelationshipsNs) + "/" + type).c_str();
        rel.append_attribute("Target") = target;
    }
    return detail::XmlPartBytes(rels);
}

std::string ContentTypes() {
    pugi::xml_document types;
    pugi::xml_node root = RootOf(types, "Types", "http://schemas.openxmlformats.org/package/2006/content-types", false);
    pugi::xml_node rels = root.append_child("Default");
    rels.append_attribute("Extension") = "rels";
    rels.append_attribute("ContentType") = "application/vnd.openxmlformats-package.relationships+xml";
    pugi::xml_node xml = root.append_child("Default");
    xml.append_attribute("Extension") = "xml";
    xml.append_attribute("ContentType") = "application/xml";
    const std::pair<const char*, const char*> overrides[] = {
        {"/xl/workbook.xml", "sheet.main+xml"},
        {"/xl/worksheets/sheet1.xml", "worksheet+xml"},
        {"/xl/styles.xml", "styles+xml"},
        {"/xl/connections.xml", "connections+xml"},
        {"/xl/pivotTables/pivotTable1.xml", "pivotTable+xml"},
        {"/xl/pivotCache/pivotCacheDefinition1.xml", "pivotCacheDefinition+xml"},
        {"/xl/pivotCache/pivotCacheRecords1.xml", "pivotCacheRecords+xml"},
    };
    for (const auto& [part, type] : overrides) {
        pugi::xml_node item = root.append_child("Override");
        item.append_attribute("PartName") = part;
        item.append_attribute("ContentType") = (std::string(kContentTypeBase) + type).c_str();
    }
    return detail::XmlPartBytes(types);
}

std::string WorkbookPart(const PivotWorkbookLayout& layout) {
    pugi::xml_document document;
    pugi::xml_node root = RootOf(document, "workbook", kSpreadsheetNs, true);
    pugi::xml_node sheet = root.append_child("sheets").append_child("sheet");
    sheet.append_attribute("name") = layout.sheetName.c_str();
    sheet.append_attribute("sheetId") = "1";
    sheet.append_attribute("r:id") = "rId1";
    pugi::xml_node cache = root.append_child("pivotCaches").append_child("pivotCache");
    cache.append_attribute("cacheId") = "1";
    cache.append_attribute("r:id") = "rId4";
    return detail::XmlPartBytes(document);
}

pugi::xml_document StylesDocument() {
    pugi::xml_document document;
    pugi::xml_node root = RootOf(document, "styleSheet", kSpreadsheetNs, false);
    pugi::xml_node fonts = root.append_child("fonts");
    fonts.append_attribute("count") = "1";
    pugi::xml_node font = fonts.append_child("font");
    font.append_child("sz").append_attribute("val") = "11";
    font.append_child("name").append_attribute("val") = "Calibri";
    pugi::xml_node fills = root.append_child("fills");
    fills.append_attribute("count") = "1";
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
    pugi::xml_node borders = root.append_child("borders");
    borders.append_attribute("count") = "1";
    borders.append_child("border");
    pugi::xml_node formats = root.append_child("cellXfs");
    formats.append_attribute("count") = "1";
    pugi::xml_node format = formats.append_child("xf");
    for (const char* name : {"numFmtId", "fontId", "fillId", "borderId"}) format.append_attribute(name) = "0";
    return document;
}

std::string ConnectionsPart(const PivotWorkbookLayout& layout) {
    const detail::FileConnection kept = detail::ConnectionForTheFile(layout.connection);
    pugi::xml_document document;
    pugi::xml_node connection = RootOf(document, "connections", kSpreadsheetNs, false).append_child("connection");
    connection.append_attribute("id") = "1";
    connection.append_attribute("name") = layout.connectionName.c_str();
    connection.append_attribute("type") = kept.oleDb ? detail::kOleDbConnectionType : detail::kOdbcConnectionType;
    connection.append_attribute("refreshedVersion") = "6";
    connection.append_attribute("saveData") = "1";
    pugi::xml_node database = connection.append_child("dbPr");
    database.append_attribute("connection") = kept.text.c_str();
    database.append_attribute("command") = layout.commandText.c_str();
    return detail::XmlPartBytes(document);
}

// The cache, the table and its cells, before any record.
struct EmptyPivot {
    std::string cacheDefinition, records, table, sheet, styles;
};

EmptyPivot LayOutEmptyPivot(const PivotWorkbookLayout& layout) {
    const detail::PivotTableShape shape = detail::ShapeOfLayout(layout.fieldNames, layout.fields);
    const detail::PivotCacheBuilder cache(layout.fieldNames, detail::ItemisedFields(layout.fieldNames.size(), {&shape}));
    const detail::PivotTableTally tally(shape);
    EmptyPivot parts;

    pugi::xml_document definition;
    pugi::xml_node root = RootOf(definition, "pivotCacheDefinition", kSpreadsheetNs, true);
    root.append_attribute("r:id") = "rId1";
    root.append_attribute("recordCount") = "0";
    pugi::xml_node source = root.append_child("cacheSource");
    source.append_attribute("type") = "external";
    source.append_attribute("connectionId") = "1";
    cache.WriteCacheFields(root.append_child("cacheFields"));
    parts.cacheDefinition = detail::XmlPartBytes(definition);

    pugi::xml_document records;
    RootOf(records, "pivotCacheRecords", kSpreadsheetNs, true).append_attribute("count") = "0";
    parts.records = detail::XmlPartBytes(records);

    pugi::xml_document table;
    pugi::xml_node tableRoot = detail::AppendPivotTableRoot(table, layout.pivotName, 1);
    const detail::CellPosition topLeft{2, 0};
    const detail::PivotTableCells cells = detail::LayOutPivotTable(tableRoot, cache, tally, topLeft.row, topLeft.column);
    parts.table = detail::XmlPartBytes(table);

    pugi::xml_document styles = StylesDocument();
    detail::PivotCellFormats formats(styles);
    pugi::xml_document sheet;
    pugi::xml_node worksheet = RootOf(sheet, "worksheet", kSpreadsheetNs, true);
    worksheet.append_child("sheetData");
    detail::WritePivotCells(worksheet, std::nullopt, topLeft, cells, formats);
    parts.sheet = detail::XmlPartBytes(sheet);
    parts.styles = detail::XmlPartBytes(styles);
    return parts;
}

}  // namespace

void WritePivotWorkbook(const std::filesystem::path& file, const PivotWorkbookLayout& layout) {
    const EmptyPivot pivot = LayOutEmptyPivot(layout);
    detail::PackageParts package;
    package.Put("[Content_Types].xml", ContentTypes());
    package.Put("_rels/.rels", Relationships({{"officeDocument", "xl/workbook.xml"}}));
    package.Put("xl/workbook.xml", WorkbookPart(layout));
    package.Put("xl/_rels/workbook.xml.rels",
                Relationships({{"worksheet", "worksheets/sheet1.xml"},
                               {"styles", "styles.xml"},
                               {"connections", "connections.xml"},
                               {"pivotCacheDefinition", "pivotCache/pivotCacheDefinition1.xml"}}));
    package.Put("xl/styles.xml", pivot.styles);
    package.Put("xl/connections.xml", ConnectionsPart(layout));
    package.Put("xl/worksheets/sheet1.xml", pivot.sheet);
    package.Put("xl/worksheets/_rels/sheet1.xml.rels", Relationships({{"pivotTable", "../pivotTables/pivotTable1.xml"}}));
    package.Put("xl/pivotTables/pivotTable1.xml", pivot.table);
    package.Put("xl/pivotTables/_rels/pivotTable1.xml.rels",
                Relationships({{"pivotCacheDefinition", "../pivotCache/pivotCacheDefinition1.xml"}}));
    package.Put("xl/pivotCache/pivotCacheDefinition1.xml", pivot.cacheDefinition);
    package.Put("xl/pivotCache/_rels/pivotCacheDefinition1.xml.rels",
                Relationships({{"pivotCacheRecords", "pivotCacheRecords1.xml"}}));
    package.Put("xl/pivotCache/pivotCacheRecords1.xml", pivot.records);
    detail::WritePackage(file, package);
}

}  // namespace orlan::excel
