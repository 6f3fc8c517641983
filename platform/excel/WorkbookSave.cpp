// Saving an open workbook: the connections, and the caches whose records
// changed together with the pivot tables over them and the cells they cover.
#include <optional>

#include "PivotCacheBuilder.h"
#include "PivotParts.h"
#include "PivotSheetCells.h"
#include "PivotTableLayout.h"
#include "SpreadsheetConnection.h"
#include "WorkbookState.h"
#include "orlan/value/Text.h"

namespace orlan::excel {
namespace {

// Where a table without a location of its own goes: the spreadsheet's own place for a new one.
constexpr detail::CellPosition kDefaultTopLeft{2, 0};

// The field of that name: spelled the same, else the same without regard to case.
std::optional<std::size_t> FieldNamed(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t field = 0; field < names.size(); ++field)
        if (names[field] == name) return field;
    for (std::size_t field = 0; field < names.size(); ++field)
        if (orlan::EqualsNoCase(names[field], name)) return field;
    return std::nullopt;
}

std::vector<std::size_t> FieldsNamed(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
    std::vector<std::size_t> fields;
    for (const std::string& name : wanted)
        if (const auto field = FieldNamed(names, name)) fields.push_back(*field);
    return fields;
}

}  // namespace

detail::PivotTableShape Workbook::Impl::ShapeOf(const PivotTable& table) const {
    const std::vector<std::string>& names = table.Cache().FieldNames();
    detail::PivotTableShape shape;
    shape.rowFields = FieldsNamed(names, table.fields_.rowFields);
    shape.columnFields = FieldsNamed(names, table.fields_.columnFields);
    shape.pageFields = FieldsNamed(names, table.pageFields_);
    for (std::size_t d = 0; d < table.fields_.dataFields.size(); ++d)
        if (const auto field = FieldNamed(names, table.fields_.dataFields[d]))
            shape.dataFields.push_back({*field, table.dataCaptions_[d], table.dataSubtotals_[d], table.dataFormats_[d]});
    return shape;
}

void Workbook::Impl::SaveConnection(pugi::xml_document& connections, const PivotCache::Impl& state) const {
    pugi::xml_node connection =
        connections.child("connections").find_child_by_attribute("connection", "id", state.connectionId.c_str());
    const detail::FileConnection kept = detail::ConnectionForTheFile(state.connection);
    connection.attribute("type").set_value(kept.oleDb ? detail::kOleDbConnectionType : detail::kOdbcConnectionType);
    pugi::xml_node database = connection.child("dbPr");
    if (!database) database = connection.prepend_child("dbPr");
    auto set = [&](const char* name, const std::string& value) {
        pugi::xml_attribute attribute = database.attribute(name);
        if (!attribute) attribute = database.append_attribute(name);
        attribute.set_value(value.c_str());
    };
    set("connection", kept.text);
    set("command", state.command);
}

void Workbook::Impl::AddRecordsPart(PivotCache::Impl& state, pugi::xml_node definitionRoot) {
    std::string name;
    for (int n = 1;; ++n) {
        name = "xl/pivotCache/pivotCacheRecords" + std::to_string(n) + ".xml";
        if (!package.Find(name)) break;
    }
    const std::string relsPart = detail::RelationshipsPartOf(state.definitionPart);
    pugi::xml_document rels = Parse(relsPart, false);
    const std::string id =
        detail::AddRelationship(rels, "pivotCacheRecords", name.substr(detail::FolderOf(state.definitionPart).size()));
    package.Put(relsPart, detail::XmlPartBytes(rels));

    pugi::xml_document types = Parse("[Content_Types].xml");
    detail::AddContentType(types, name, "pivotCacheRecords+xml");
    package.Put("[Content_Types].xml", detail::XmlPartBytes(types));

    if (!definitionRoot.attribute("xmlns:r")) definitionRoot.append_attribute("xmlns:r") = detail::kOfficeRelationshipsNs;
    definitionRoot.append_attribute("r:id") = id.c_str();
    state.recordsPart = name;
}

void Workbook::Impl::SaveCache(PivotCache& cache, detail::PivotCellFormats& formats) {
    PivotCache::Impl& state = *cache.impl_;
    const std::vector<PivotTable*> tables = TablesOver(cache);
    std::vector<detail::PivotTableTally> tallies;
    std::vector<const detail::PivotTableShape*> shapes;
    for (const PivotTable* table : tables) tallies.emplace_back(ShapeOf(*table));
    for (const detail::PivotTableTally& tally : tallies) shapes.push_back(&tally.Shape());

    detail::PivotCacheBuilder builder(state.fieldNames, detail::ItemisedFields(state.fieldNames.size(), shapes));
    std::string records = detail::XmlDeclaration() + "<pivotCacheRecords xmlns=\"" + detail::kSpreadsheetNs + "\" xmlns:r=\"" +
                          detail::kOfficeRelationshipsNs + "\" count=\"" + std::to_string(state.records.size()) + "\">";
    for (const auto& record : state.records) {
        const std::vector<int>& items = builder.Add(record, records);
        for (detail::PivotTableTally& tally : tallies) tally.Add(items, record);
    }
    records += "</pivotCacheRecords>";

    pugi::xml_document definition = Parse(state.definitionPart);
    pugi::xml_node root = definition.child("pivotCacheDefinition");
    if (state.recordsPart.empty()) AddRecordsPart(state, root);
    const std::string count = std::to_string(state.records.size());
    (root.attribute("recordCount") ? root.attribute("recordCount") : root.append_attribute("recordCount")).set_value(count.c_str());
    root.remove_child("cacheFields");
    pugi::xml_node source = root.child("cacheSource");
    builder.WriteCacheFields(source ? root.insert_child_after("cacheFields", source) : root.prepend_child("cacheFields"));
    package.Put(state.definitionPart, detail::XmlPartBytes(definition));
    package.Put(state.recordsPart, std::move(records));

    for (std::size_t t = 0; t < tables.size(); ++t) {
        PivotTable& table = *tables[t];
        pugi::xml_document tableDocument = Parse(table.part_);
        const std::optional<detail::CellRange> oldRange = detail::ParseCellRange(table.location_);
        const detail::CellPosition topLeft = oldRange ? oldRange->first : kDefaultTopLeft;
        const detail::PivotTableCells cells = detail::LayOutPivotTable(
            tableDocument.child("pivotTableDefinition"), builder, tallies[t], topLeft.row, topLeft.column);
        package.Put(table.part_, detail::XmlPartBytes(tableDocument));

        pugi::xml_document sheet = Parse(table.sheetPart_);
        detail::WritePivotCells(sheet.child("worksheet"), oldRange, topLeft, cells, formats);
        package.Put(table.sheetPart_, detail::XmlPartBytes(sheet));

        // The table now holds what it was saved with.
        const detail::PivotTableShape& shape = tallies[t].Shape();
        auto namesOf = [&](const std::vector<std::size_t>& fields) {
            std::vector<std::string> found;
            for (const std::size_t field : fields) found.push_back(state.fieldNames[field]);
            return found;
        };
        table.fields_ = {namesOf(shape.rowFields), namesOf(shape.columnFields), {}};
        table.pageFields_ = namesOf(shape.pageFields);
        table.dataCaptions_.clear();
        table.dataSubtotals_.clear();
        table.dataFormats_.clear();
        for (const detail::PivotDataField& data : shape.dataFields) {
            table.fields_.dataFields.push_back(state.fieldNames[data.field]);
            table.dataCaptions_.push_back(data.name);
            table.dataSubtotals_.push_back(data.subtotal);
            if (data.subtotal == "average") table.fields_.averagedFields.push_back(state.fieldNames[data.field]);
            table.dataFormats_.push_back(data.numFmtId);
        }
        table.location_ = tableDocument.child("pivotTableDefinition").child("location").attribute("ref").value();
    }
}

void Workbook::Impl::Save(const std::filesystem::path& target) {
    pugi::xml_document connections;
    bool connectionsChanged = false;
    const std::string stylesPart = WorkbookTargetOfType("/styles");
    pugi::xml_document styles = stylesPart.empty() ? pugi::xml_document() : Parse(stylesPart, false);
    detail::PivotCellFormats formats(styles);
    for (auto& [part, cache] : caches) {
        PivotCache::Impl& state = *cache->impl_;
        if (state.connectionChanged) {
            if (!connectionsChanged) connections = Parse(detail::kConnectionsPart);
            SaveConnection(connections, state);
            connectionsChanged = true;
        }
        if (state.recordsChanged) SaveCache(*cache, formats);
    }
    if (connectionsChanged) package.Put(detail::kConnectionsPart, detail::XmlPartBytes(connections));
    if (formats.Changed()) package.Put(stylesPart, detail::XmlPartBytes(styles));
    detail::WritePackage(target, package);
    for (auto& [part, cache] : caches) cache->impl_->connectionChanged = cache->impl_->recordsChanged = false;
    file = target;
}

}  // namespace orlan::excel
