#include "orlan/excel/PivotTableWriter.h"

#include <pugixml.hpp>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "CellReference.h"
#include "PackageParts.h"
#include "PivotCacheBuilder.h"
#include "PivotParts.h"
#include "PivotSheetCells.h"
#include "PivotTableLayout.h"
#include "orlan/excel/Workbook.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/UserFolders.h"

namespace orlan::excel {
namespace {

// The records go to their file once this much of them is at hand.
constexpr std::size_t kRecordsBuffer = 1u << 20;
constexpr detail::CellPosition kTableTopLeft{2, 0};
constexpr const char* kContentTypesPart = "[Content_Types].xml";

// The elements of a workbook part that come before its pivot caches.
constexpr const char* kBeforePivotCaches[] = {"fileVersion",  "fileSharing", "workbookPr",       "workbookProtection",
                                              "bookViews",    "sheets",      "functionGroups",   "externalReferences",
                                              "definedNames", "calcPr",      "oleSize",          "customWorkbookViews"};

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
    orlan::Raise(kWorkbookError, "The workbook " + file.string() + " cannot be saved: " + why + ".", kWorkbookSource);
}

pugi::xml_document ParseBytes(const std::filesystem::path& file, const std::string& part, const std::optional<std::string>& bytes) {
    pugi::xml_document document;
    if (bytes && !document.load_buffer(bytes->data(), bytes->size())) Refuse(file, "its part " + part + " is no XML");
    return document;
}

// The first free part name of the pattern's folder and stem: "xl/pivotTables/pivotTable" gives ...1.xml.
std::string FreePart(detail::PackageEditor& package, const std::string& stem) {
    for (int n = 1;; ++n) {
        const std::string name = stem + std::to_string(n) + ".xml";
        if (!package.Read(name)) return name;
    }
}

std::string RelativeTo(const std::string& fromPart, const std::string& toPart) {
    const std::string folder = detail::FolderOf(fromPart);
    if (toPart.starts_with(folder)) return toPart.substr(folder.size());
    return "/" + toPart;
}

}  // namespace

struct PivotTableWriter::Impl {
    SheetPivotTable table;
    detail::PivotTableShape shape;
    detail::PivotCacheBuilder cache;
    detail::PivotTableTally tally;
    std::filesystem::path recordsFile;
    std::FILE* records = nullptr;
    std::string buffer;

    explicit Impl(SheetPivotTable pivot)
        : table(std::move(pivot)),
          shape(detail::ShapeOfLayout(table.fieldNames, table.fields)),
          cache(table.fieldNames, detail::ItemisedFields(table.fieldNames.size(), {&shape})),
          tally(shape) {
        const std::filesystem::path folder = orlan::TemporaryFilesFolder();
        std::string name = (folder / "orlan-pivot-records-XXXXXX").string();
        const int descriptor = ::mkstemp(name.data());
        if (descriptor < 0 || !(records = ::fdopen(descriptor, "wb"))) {
            const std::string reason = std::strerror(errno);
            if (descriptor >= 0) ::close(descriptor);
            orlan::Raise(kWorkbookError,
                         "The pivot table's records cannot be kept: no temporary file can be made in " + folder.string() +
                             " (" + reason + ").",
                         kWorkbookSource);
        }
        recordsFile = name;
        buffer = detail::XmlDeclaration() + "<pivotCacheRecords xmlns=\"" + detail::kSpreadsheetNs + "\" xmlns:r=\"" +
                 detail::kOfficeRelationshipsNs + "\">";
    }

    ~Impl() {
        if (records) std::fclose(records);
        std::error_code ignored;
        std::filesystem::remove(recordsFile, ignored);
    }

    void Flush() {
        if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), records) != buffer.size())
            orlan::Raise(kWorkbookError, "The pivot table's records cannot be kept: the temporary file is full.", kWorkbookSource);
        buffer.clear();
    }

    std::string CacheDefinition() const {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("pivotCacheDefinition");
        root.append_attribute("xmlns") = detail::kSpreadsheetNs;
        root.append_attribute("xmlns:r") = detail::kOfficeRelationshipsNs;
        root.append_attribute("r:id") = "rId1";
        root.append_attribute("recordCount") = static_cast<unsigned long long>(cache.RecordCount());
        root.append_attribute("createdVersion") = 6;
        root.append_attribute("refreshedVersion") = 6;
        root.append_attribute("minRefreshableVersion") = 3;
        pugi::xml_node source = root.append_child("cacheSource");
        source.append_attribute("type") = "worksheet";
        pugi::xml_node cells = source.append_child("worksheetSource");
        const detail::CellRange range{{0, 0}, {static_cast<int>(cache.RecordCount()), static_cast<int>(table.fieldNames.size()) - 1}};
        cells.append_attribute("ref") = detail::RangeName(range).c_str();
        cells.append_attribute("sheet") = table.dataSheetName.c_str();
        cache.WriteCacheFields(root.append_child("cacheFields"));
        return detail::XmlPartBytes(document);
    }
};

PivotTableWriter::PivotTableWriter(SheetPivotTable table) : impl_(std::make_unique<Impl>(std::move(table))) {}
PivotTableWriter::~PivotTableWriter() = default;

void PivotTableWriter::AddRecord(const std::vector<orlan::Variant>& cells) {
    const std::vector<int>& items = impl_->cache.Add(cells, impl_->buffer);
    impl_->tally.Add(items, cells);
    if (impl_->buffer.size() >= kRecordsBuffer) impl_->Flush();
}

void PivotTableWriter::AddTo(const std::filesystem::path& workbook) {
    Impl& pivot = *impl_;
    pivot.buffer += "</pivotCacheRecords>";
    pivot.Flush();
    if (std::fflush(pivot.records) != 0) Refuse(workbook, "its pivot table's records cannot be written");

    detail::PackageEditor package(workbook);
    const std::string workbookPart = "xl/workbook.xml";
    const std::string workbookRelsPart = detail::RelationshipsPartOf(workbookPart);
    pugi::xml_document book = ParseBytes(workbook, workbookPart, package.Read(workbookPart));
    pugi::xml_document bookRels = ParseBytes(workbook, workbookRelsPart, package.Read(workbookRelsPart));
    pugi::xml_document types = ParseBytes(workbook, kContentTypesPart, package.Read(kContentTypesPart));
    pugi::xml_node bookRoot = book.child("workbook");
    if (!bookRoot || !types.child("Types")) Refuse(workbook, "it is no workbook");

    // The sheet the table stands on, and the workbook's styles.
    auto targetOf = [&](auto matches) -> std::string {
        for (const pugi::xml_node rel : bookRels.child("Relationships").children("Relationship"))
            if (matches(rel)) return detail::ResolveTarget(workbookPart, rel.attribute("Target").value());
        return {};
    };
    const pugi::xml_node sheetEntry = bookRoot.child("sheets").find_child_by_attribute("sheet", "name", pivot.table.sheetName.c_str());
    const std::string sheetId = sheetEntry.attribute("r:id").value();
    const std::string sheetPart =
        sheetId.empty() ? std::string() : targetOf([&](pugi::xml_node rel) { return sheetId == rel.attribute("Id").value(); });
    if (sheetPart.empty()) Refuse(workbook, "it has no sheet " + pivot.table.sheetName);
    const std::string stylesPart =
        targetOf([](pugi::xml_node rel) { return std::string(rel.attribute("Type").value()).ends_with("/styles"); });

    const std::string tablePart = FreePart(package, "xl/pivotTables/pivotTable");
    const std::string definitionPart = FreePart(package, "xl/pivotCache/pivotCacheDefinition");
    const std::string recordsPart = FreePart(package, "xl/pivotCache/pivotCacheRecords");
    int cacheId = 1;
    for (const pugi::xml_node cache : bookRoot.child("pivotCaches").children("pivotCache"))
        cacheId = std::max(cacheId, cache.attribute("cacheId").as_int() + 1);

    // The table and the cells it shows.
    pugi::xml_document tableDocument;
    const detail::PivotTableCells cells = detail::LayOutPivotTable(
        detail::AppendPivotTableRoot(tableDocument, pivot.table.pivotName, cacheId), pivot.cache, pivot.tally,
        kTableTopLeft.row, kTableTopLeft.column);
    pugi::xml_document sheet = ParseBytes(workbook, sheetPart, package.Read(sheetPart));
    pugi::xml_document styles =
        stylesPart.empty() ? pugi::xml_document() : ParseBytes(workbook, stylesPart, package.Read(stylesPart));
    detail::PivotCellFormats formats(styles);
    detail::WritePivotCells(sheet.child("worksheet"), std::nullopt, kTableTopLeft, cells, formats);

    // How the parts find each other.
    const std::string sheetRelsPart = detail::RelationshipsPartOf(sheetPart);
    pugi::xml_document sheetRels = ParseBytes(workbook, sheetRelsPart, package.Read(sheetRelsPart));
    detail::AddRelationship(sheetRels, "pivotTable", RelativeTo(sheetPart, tablePart));
    pugi::xml_document tableRels;
    detail::AddRelationship(tableRels, "pivotCacheDefinition", RelativeTo(tablePart, definitionPart));
    pugi::xml_document definitionRels;
    detail::AddRelationship(definitionRels, "pivotCacheRecords", RelativeTo(definitionPart, recordsPart));
    const std::string cacheRelation =
        detail::AddRelationship(bookRels, "pivotCacheDefinition", RelativeTo(workbookPart, definitionPart));
    pugi::xml_node after;
    for (const char* name : kBeforePivotCaches)
        if (pugi::xml_node found = bookRoot.child(name)) after = found;
    pugi::xml_node caches = bookRoot.child("pivotCaches");
    if (!caches) caches = after ? bookRoot.insert_child_after("pivotCaches", after) : bookRoot.prepend_child("pivotCaches");
    pugi::xml_node cacheEntry = caches.append_child("pivotCache");
    cacheEntry.append_attribute("cacheId") = cacheId;
    cacheEntry.append_attribute("r:id") = cacheRelation.c_str();
    detail::AddContentType(types, tablePart, "pivotTable+xml");
    detail::AddContentType(types, definitionPart, "pivotCacheDefinition+xml");
    detail::AddContentType(types, recordsPart, "pivotCacheRecords+xml");

    package.Put(workbookPart, detail::XmlPartBytes(book));
    package.Put(workbookRelsPart, detail::XmlPartBytes(bookRels));
    package.Put(kContentTypesPart, detail::XmlPartBytes(types));
    package.Put(sheetPart, detail::XmlPartBytes(sheet));
    package.Put(sheetRelsPart, detail::XmlPartBytes(sheetRels));
    if (formats.Changed()) package.Put(stylesPart, detail::XmlPartBytes(styles));
    package.Put(tablePart, detail::XmlPartBytes(tableDocument));
    package.Put(detail::RelationshipsPartOf(tablePart), detail::XmlPartBytes(tableRels));
    package.Put(definitionPart, pivot.CacheDefinition());
    package.Put(detail::RelationshipsPartOf(definitionPart), detail::XmlPartBytes(definitionRels));
    package.PutFile(recordsPart, pivot.recordsFile);
    package.Commit();
}

}  // namespace orlan::excel
