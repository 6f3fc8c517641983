#include "orlan/excel/Workbook.h"

#include <pugixml.hpp>


#include "PivotParts.h"
#include "WorkbookState.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::excel {

namespace detail {

void RefuseWorkbook(const std::filesystem::path& file, const std::string& why) {
    orlan::Raise(kWorkbookError, "The workbook " + file.string() + " cannot be read: " + why + ".", kWorkbookSource);
}

}  // namespace detail

namespace {

using detail::RefuseWorkbook;

constexpr const char* kPivotTableRelation = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/pivotTable";
constexpr long kSubscriptOutOfRange = 9;

// A value as a cache record or shared item holds it.
orlan::Variant CacheItemValue(const pugi::xml_node item) {
    const std::string kind = item.name();
    const pugi::xml_attribute v = item.attribute("v");
    if (kind == "n") return orlan::Variant(v.as_double());
    if (kind == "b") return orlan::Variant(v.as_bool());
    if (kind == "s" || kind == "e") return orlan::Variant(std::string(v.value()));
    if (kind == "d") {
        orlan::Date date;
        if (orlan::TryParseDate(v.value(), date)) return orlan::Variant(date);
        return orlan::Variant(std::string(v.value()));
    }
    return orlan::Variant::Null();
}

}  // namespace

pugi::xml_document Workbook::Impl::Parse(const std::string& part, bool required) const {
    pugi::xml_document document;
    const std::string* bytes = package.Find(part);
    if (!bytes) {
        if (required) RefuseWorkbook(file, "it has no part " + part);
        return document;
    }
    const pugi::xml_parse_result parsed = document.load_buffer(bytes->data(), bytes->size());
    if (!parsed) RefuseWorkbook(file, "its part " + part + " is no XML (" + parsed.description() + ")");
    return document;
}

std::vector<detail::Relationship> Workbook::Impl::RelationshipsOf(const std::string& part) const {
    std::vector<detail::Relationship> found;
    const pugi::xml_document rels = Parse(detail::RelationshipsPartOf(part), false);
    for (const pugi::xml_node rel : rels.child("Relationships").children("Relationship"))
        found.push_back({rel.attribute("Id").value(), rel.attribute("Type").value(),
                         detail::ResolveTarget(part, rel.attribute("Target").value())});
    return found;
}

std::string Workbook::Impl::TargetOf(const std::string& part, const std::string& id) const {
    for (const detail::Relationship& rel : RelationshipsOf(part))
        if (rel.id == id) return rel.target;
    RefuseWorkbook(file, "the relationship " + id + " of " + part + " is missing");
}

std::string Workbook::Impl::WorkbookTargetOfType(const std::string& typeEnd) const {
    for (const detail::Relationship& rel : RelationshipsOf(detail::kWorkbookPart))
        if (rel.type.ends_with(typeEnd)) return rel.target;
    return {};
}

PivotCache* Workbook::Impl::CacheAt(const std::string& definitionPart) {
    auto found = caches.find(definitionPart);
    if (found != caches.end()) return found->second.get();
    auto state = std::make_unique<PivotCache::Impl>();
    state->definitionPart = definitionPart;
    LoadCache(*state);
    PivotCache* cache = new PivotCache(std::move(state));
    caches.emplace(definitionPart, std::unique_ptr<PivotCache>(cache));
    return cache;
}

void Workbook::Impl::LoadCache(PivotCache::Impl& state) const {
    const pugi::xml_document definition = Parse(state.definitionPart);
    const pugi::xml_node root = definition.child("pivotCacheDefinition");
    if (!root) RefuseWorkbook(file, "its part " + state.definitionPart + " is no pivot cache");
    std::vector<std::vector<orlan::Variant>> sharedItems;
    for (const pugi::xml_node field : root.child("cacheFields").children("cacheField")) {
        state.fieldNames.push_back(field.attribute("name").value());
        std::vector<orlan::Variant>& items = sharedItems.emplace_back();
        for (const pugi::xml_node item : field.child("sharedItems").children()) items.push_back(CacheItemValue(item));
    }
    const pugi::xml_node source = root.child("cacheSource");
    const std::string type = source.attribute("type").value();
    if (type == "external") LoadConnection(state, source);
    if (type == "worksheet") {
        const pugi::xml_node range = source.child("worksheetSource");
        const std::string sheet = range.attribute("sheet").value();
        const std::string cells = range.attribute("ref").value();
        state.sourceRange = cells.empty() ? range.attribute("name").value() : sheet + "!" + cells;
    }
    const char* recordsId = root.attribute("r:id").value();
    if (*recordsId) {
        state.recordsPart = TargetOf(state.definitionPart, recordsId);
        LoadRecords(state, sharedItems);
    }
}

void Workbook::Impl::LoadConnection(PivotCache::Impl& state, const pugi::xml_node source) const {
    state.connectionId = source.attribute("connectionId").value();
    if (state.connectionId.empty()) RefuseWorkbook(file, state.definitionPart + " names no connection");
    const pugi::xml_document connections = Parse(detail::kConnectionsPart);
    const pugi::xml_node connection =
        connections.child("connections").find_child_by_attribute("connection", "id", state.connectionId.c_str());
    if (!connection) RefuseWorkbook(file, "its connection " + state.connectionId + " is missing");
    const pugi::xml_node database = connection.child("dbPr");
    const int type = connection.attribute("type").as_int();
    const std::string text = database.attribute("connection").value();
    if (type == detail::kOleDbConnectionType) state.connection = kOleDbPrefix + text;
    if (type == detail::kOdbcConnectionType) state.connection = kOdbcPrefix + text;
    state.command = database.attribute("command").value();
}

void Workbook::Impl::LoadRecords(PivotCache::Impl& state, const std::vector<std::vector<orlan::Variant>>& sharedItems) const {
    const pugi::xml_document records = Parse(state.recordsPart);
    for (const pugi::xml_node row : records.child("pivotCacheRecords").children("r")) {
        std::vector<orlan::Variant>& record = state.records.emplace_back();
        std::size_t field = 0;
        for (const pugi::xml_node item : row.children()) {
            if (std::string(item.name()) == "x") {
                const std::size_t index = item.attribute("v").as_uint();
                if (field >= sharedItems.size() || index >= sharedItems[field].size())
                    RefuseWorkbook(file, "a record of " + state.recordsPart + " names a missing item");
                record.push_back(sharedItems[field][index]);
            } else {
                record.push_back(CacheItemValue(item));
            }
            ++field;
        }
        record.resize(state.fieldNames.size(), orlan::Variant::Null());
    }
}

void Workbook::Impl::LoadTable(PivotTable& table, const pugi::xml_node definition) const {
    const std::vector<std::string>& names = table.cache_->FieldNames();
    auto nameOf = [&](int field) -> const std::string* {
        if (field < 0 || static_cast<std::size_t>(field) >= names.size()) return nullptr;
        return &names[static_cast<std::size_t>(field)];
    };
    auto fieldsOf = [&](const char* list, std::vector<std::string>& into) {
        for (const pugi::xml_node field : definition.child(list).children("field")) {
            const int index = field.attribute("x").as_int(detail::kDataPseudoField);
            if (index == detail::kDataPseudoField) continue;
            const std::string* name = nameOf(index);
            if (!name) RefuseWorkbook(file, "the pivot table " + table.part_ + " names a field its cache does not have");
            into.push_back(*name);
        }
    };
    fieldsOf("rowFields", table.fields_.rowFields);
    fieldsOf("colFields", table.fields_.columnFields);
    for (const pugi::xml_node page : definition.child("pageFields").children("pageField"))
        if (const std::string* name = nameOf(page.attribute("fld").as_int(-1))) table.pageFields_.push_back(*name);
    for (const pugi::xml_node data : definition.child("dataFields").children("dataField")) {
        const std::string* name = nameOf(data.attribute("fld").as_int(-1));
        if (!name) RefuseWorkbook(file, "the pivot table " + table.part_ + " sums a field its cache does not have");
        table.fields_.dataFields.push_back(*name);
        table.dataCaptions_.push_back(data.attribute("name").as_string(SumCaption(*name).c_str()));
        table.dataSubtotals_.push_back(data.attribute("subtotal").as_string("sum"));
        if (table.dataSubtotals_.back() == "average") table.fields_.averagedFields.push_back(*name);
        table.dataFormats_.push_back(data.attribute("numFmtId").as_int(0));
    }
    table.location_ = definition.child("location").attribute("ref").value();
}

void Workbook::Impl::Load() {
    const pugi::xml_document workbook = Parse(detail::kWorkbookPart);
    const pugi::xml_node root = workbook.child("workbook");
    if (!root) RefuseWorkbook(file, "its part " + std::string(detail::kWorkbookPart) + " is no workbook");
    for (const pugi::xml_node cache : root.child("pivotCaches").children("pivotCache"))
        workbookCaches.push_back(CacheAt(TargetOf(detail::kWorkbookPart, cache.attribute("r:id").value())));
    for (const pugi::xml_node sheetNode : root.child("sheets").children("sheet")) {
        auto sheet = std::unique_ptr<Sheet>(new Sheet(sheetNode.attribute("name").value()));
        const std::string sheetPart = TargetOf(detail::kWorkbookPart, sheetNode.attribute("r:id").value());
        for (const detail::Relationship& rel : RelationshipsOf(sheetPart)) {
            if (rel.type != kPivotTableRelation) continue;
            const pugi::xml_document table = Parse(rel.target);
            const pugi::xml_node definition = table.child("pivotTableDefinition");
            if (!definition) RefuseWorkbook(file, "its part " + rel.target + " is no pivot table");
            PivotCache* cache = nullptr;
            for (const detail::Relationship& tableRel : RelationshipsOf(rel.target))
                if (tableRel.type.ends_with("/pivotCacheDefinition")) cache = CacheAt(tableRel.target);
            if (!cache) RefuseWorkbook(file, "the pivot table " + rel.target + " has no pivot cache");
            auto pivot = std::unique_ptr<PivotTable>(new PivotTable(definition.attribute("name").value(), cache));
            pivot->part_ = rel.target;
            pivot->sheetPart_ = sheetPart;
            LoadTable(*pivot, definition);
            sheet->pivotTables_.push_back(std::move(pivot));
        }
        sheets.push_back(std::move(sheet));
    }
}

std::vector<PivotTable*> Workbook::Impl::TablesOver(const PivotCache& cache) const {
    std::vector<PivotTable*> tables;
    for (const auto& sheet : sheets)
        for (const auto& table : sheet->pivotTables_)
            if (&table->Cache() == &cache) tables.push_back(table.get());
    return tables;
}

PivotCache::PivotCache(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PivotCache::~PivotCache() = default;

std::string PivotCache::Connection() const { return impl_->connection; }

void PivotCache::SetConnection(const std::string& text) {
    if (!impl_->IsExternal())
        orlan::Raise(kWorkbookError, "The pivot cache has no external connection to set.", kWorkbookSource);
    // A text that does not read is refused here, before it could reach the file.
    orlan::data::WithoutPasswords(detail::SplitCacheConnection(text).text);
    impl_->connection = text;
    impl_->connectionChanged = true;
}

std::string PivotCache::CommandText() const { return impl_->command; }

void PivotCache::SetCommandText(const std::string& text) {
    if (!impl_->IsExternal())
        orlan::Raise(kWorkbookError, "The pivot cache has no external connection to query.", kWorkbookSource);
    impl_->command = text;
    impl_->connectionChanged = true;
}

std::string PivotCache::SourceRange() const { return impl_->sourceRange; }

const std::vector<std::string>& PivotCache::FieldNames() const { return impl_->fieldNames; }
const std::vector<std::vector<orlan::Variant>>& PivotCache::Records() const { return impl_->records; }
long PivotCache::RecordCount() const { return static_cast<long>(impl_->records.size()); }

PivotTable& Sheet::PivotTables(std::size_t index) const {
    if (index < 1 || index > pivotTables_.size()) orlan::Raise(kSubscriptOutOfRange);
    return *pivotTables_[index - 1];
}

Workbook::Workbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::Open(const std::filesystem::path& file) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->package = detail::ReadPackage(file);
    impl->Load();
    return std::unique_ptr<Workbook>(new Workbook(std::move(impl)));
}

const std::filesystem::path& Workbook::Path() const { return impl_->file; }
std::size_t Workbook::WorksheetCount() const { return impl_->sheets.size(); }

Sheet& Workbook::Worksheets(std::size_t index) const {
    if (index < 1 || index > impl_->sheets.size()) orlan::Raise(kSubscriptOutOfRange);
    return *impl_->sheets[index - 1];
}

std::size_t Workbook::PivotCacheCount() const { return impl_->workbookCaches.size(); }

PivotCache& Workbook::PivotCaches(std::size_t index) const {
    if (index < 1 || index > impl_->workbookCaches.size()) orlan::Raise(kSubscriptOutOfRange);
    return *impl_->workbookCaches[index - 1];
}

void Workbook::Save() { impl_->Save(impl_->file); }
void Workbook::SaveAs(const std::filesystem::path& file) { impl_->Save(file); }

}  // namespace orlan::excel
