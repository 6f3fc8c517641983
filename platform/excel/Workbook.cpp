#include "orlan/excel/Workbook.h"

#include <pugixml.hpp>

#include <map>
#include <sstream>

#include "PackageParts.h"
#include "PivotParts.h"
#include "PivotCacheState.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::excel {
namespace {

constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPivotTableRelation = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/pivotTable";
constexpr const char* kPivotRecordsRelation =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/pivotCacheRecords";
constexpr const char* kPivotRecordsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheRecords+xml";
constexpr long kSubscriptOutOfRange = 9;
constexpr const char* kConnectionsPart = "xl/connections.xml";

[[noreturn]] void RefuseWorkbook(const std::filesystem::path& file, const std::string& why) {
    orlan::Raise(kWorkbookError, "The workbook " + file.string() + " cannot be read: " + why + ".", kWorkbookSource);
}

std::string FolderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + name + ".rels";
}

// A relationship's target as a part name: relative to the part's folder, or
// from the package root when it begins with "/".
std::string ResolveTarget(const std::string& part, const std::string& target) {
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

void AppendCacheItem(pugi::xml_node record, const orlan::Variant& value) {
    if (value.IsNull() || value.IsEmpty() || value.IsError()) {
        record.append_child("m");
    } else if (value.IsBoolean()) {
        record.append_child("b").append_attribute("v") = orlan::CBool(value) ? "1" : "0";
    } else if (value.IsDate()) {
        std::string text = orlan::IsoDateTime(orlan::CDate(value));
        if (text.size() > 10) text[10] = 'T';
        record.append_child("d").append_attribute("v") = text.c_str();
    } else if (value.IsNumber()) {
        record.append_child("n").append_attribute("v") = orlan::CDbl(value);
    } else {
        record.append_child("s").append_attribute("v") = orlan::CStr(value).c_str();
    }
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // resolved part name
};

}  // namespace

struct Workbook::Impl {
    std::filesystem::path file;
    detail::PackageParts package;
    std::vector<std::unique_ptr<Sheet>> sheets;
    std::vector<PivotCache*> workbookCaches;                    // the workbook's order
    std::map<std::string, std::unique_ptr<PivotCache>> caches;  // by definition part

    pugi::xml_document Parse(const std::string& part, bool required = true) const {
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

    std::vector<Relationship> RelationshipsOf(const std::string& part) const {
        std::vector<Relationship> found;
        const pugi::xml_document rels = Parse(RelationshipsPartOf(part), false);
        for (const pugi::xml_node rel : rels.child("Relationships").children("Relationship"))
            found.push_back({rel.attribute("Id").value(), rel.attribute("Type").value(),
                             ResolveTarget(part, rel.attribute("Target").value())});
        return found;
    }

    std::string TargetOf(const std::string& part, const std::string& id) const {
        for (const Relationship& rel : RelationshipsOf(part))
            if (rel.id == id) return rel.target;
        RefuseWorkbook(file, "the relationship " + id + " of " + part + " is missing");
    }

    PivotCache* CacheAt(const std::string& definitionPart) {
        auto found = caches.find(definitionPart);
        if (found != caches.end()) return found->second.get();
        auto state = std::make_unique<PivotCache::Impl>();
        state->definitionPart = definitionPart;
        LoadCache(*state);
        PivotCache* cache = new PivotCache(std::move(state));
        caches.emplace(definitionPart, std::unique_ptr<PivotCache>(cache));
        return cache;
    }

    void LoadCache(PivotCache::Impl& state) const {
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
        if (std::string(source.attribute("type").value()) == "external") LoadConnection(state, source);
        const char* recordsId = root.attribute("r:id").value();
        if (*recordsId) {
            state.recordsPart = TargetOf(state.definitionPart, recordsId);
            LoadRecords(state, sharedItems);
        }
    }

    void LoadConnection(PivotCache::Impl& state, const pugi::xml_node source) const {
        state.connectionId = source.attribute("connectionId").value();
        if (state.connectionId.empty()) RefuseWorkbook(file, state.definitionPart + " names no connection");
        const pugi::xml_document connections = Parse(kConnectionsPart);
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

    void LoadRecords(PivotCache::Impl& state, const std::vector<std::vector<orlan::Variant>>& sharedItems) const {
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

    void Load() {
        const std::string workbookPart = "xl/workbook.xml";
        const pugi::xml_document workbook = Parse(workbookPart);
        const pugi::xml_node root = workbook.child("workbook");
        if (!root) RefuseWorkbook(file, "its part " + workbookPart + " is no workbook");
        for (const pugi::xml_node cache : root.child("pivotCaches").children("pivotCache"))
            workbookCaches.push_back(CacheAt(TargetOf(workbookPart, cache.attribute("r:id").value())));
        for (const pugi::xml_node sheetNode : root.child("sheets").children("sheet")) {
            auto sheet = std::unique_ptr<Sheet>(new Sheet(sheetNode.attribute("name").value()));
            const std::string sheetPart = TargetOf(workbookPart, sheetNode.attribute("r:id").value());
            for (const Relationship& rel : RelationshipsOf(sheetPart)) {
                if (rel.type != kPivotTableRelation) continue;
                const pugi::xml_document table = Parse(rel.target);
                const pugi::xml_node definition = table.child("pivotTableDefinition");
                if (!definition) RefuseWorkbook(file, "its part " + rel.target + " is no pivot table");
                PivotCache* cache = nullptr;
                for (const Relationship& tableRel : RelationshipsOf(rel.target))
                    if (tableRel.type.ends_with("/pivotCacheDefinition")) cache = CacheAt(tableRel.target);
                if (!cache) RefuseWorkbook(file, "the pivot table " + rel.target + " has no pivot cache");
                sheet->pivotTables_.push_back(
                    std::unique_ptr<PivotTable>(new PivotTable(definition.attribute("name").value(), cache)));
            }
            sheets.push_back(std::move(sheet));
        }
    }

    void SaveConnection(pugi::xml_document& connections, const PivotCache::Impl& state) const {
        pugi::xml_node connection =
            connections.child("connections").find_child_by_attribute("connection", "id", state.connectionId.c_str());
        const detail::CacheConnection split = detail::SplitCacheConnection(state.connection);
        connection.attribute("type").set_value(split.oleDb ? detail::kOleDbConnectionType : detail::kOdbcConnectionType);
        pugi::xml_node database = connection.child("dbPr");
        if (!database) database = connection.prepend_child("dbPr");
        auto set = [&](const char* name, const std::string& value) {
            pugi::xml_attribute attribute = database.attribute(name);
            if (!attribute) attribute = database.append_attribute(name);
            attribute.set_value(value.c_str());
        };
        // No password reaches the file.
        set("connection", orlan::data::WithoutPasswords(split.text));
        set("command", state.command);
    }

    void AddRecordsPart(PivotCache::Impl& state, pugi::xml_node definitionRoot) {
        std::string name;
        for (int n = 1;; ++n) {
            name = "xl/pivotCache/pivotCacheRecords" + std::to_string(n) + ".xml";
            if (!package.Find(name)) break;
        }
        const std::string relsPart = RelationshipsPartOf(state.definitionPart);
        pugi::xml_document rels = Parse(relsPart, false);
        pugi::xml_node relsRoot = rels.child("Relationships");
        if (!relsRoot) {
            relsRoot = rels.append_child("Relationships");
            relsRoot.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
        }
        std::string id;
        for (int n = 1;; ++n) {
            id = "rId" + std::to_string(n);
            if (!relsRoot.find_child_by_attribute("Relationship", "Id", id.c_str())) break;
        }
        pugi::xml_node rel = relsRoot.append_child("Relationship");
        rel.append_attribute("Id") = id.c_str();
        rel.append_attribute("Type") = kPivotRecordsRelation;
        rel.append_attribute("Target") = name.substr(FolderOf(state.definitionPart).size()).c_str();
        package.Put(relsPart, detail::XmlPartBytes(rels));

        pugi::xml_document types = Parse("[Content_Types].xml");
        pugi::xml_node override = types.child("Types").append_child("Override");
        override.append_attribute("PartName") = ("/" + name).c_str();
        override.append_attribute("ContentType") = kPivotRecordsContentType;
        package.Put("[Content_Types].xml", detail::XmlPartBytes(types));

        if (!definitionRoot.attribute("xmlns:r")) definitionRoot.append_attribute("xmlns:r") = kRelationshipsNs;
        definitionRoot.append_attribute("r:id") = id.c_str();
        state.recordsPart = name;
    }

    void SaveRecords(PivotCache::Impl& state) {
        pugi::xml_document definition = Parse(state.definitionPart);
        pugi::xml_node root = definition.child("pivotCacheDefinition");
        if (state.recordsPart.empty()) AddRecordsPart(state, root);
        const std::string count = std::to_string(state.records.size());
        (root.attribute("recordCount") ? root.attribute("recordCount") : root.append_attribute("recordCount"))
            .set_value(count.c_str());
        pugi::xml_node fields = root.child("cacheFields");
        if (fields) root.remove_child(fields);
        fields = root.insert_child_after("cacheFields", root.child("cacheSource"));
        fields.append_attribute("count") = static_cast<unsigned>(state.fieldNames.size());
        for (const std::string& name : state.fieldNames) {
            pugi::xml_node field = fields.append_child("cacheField");
            field.append_attribute("name") = name.c_str();
            field.append_attribute("numFmtId") = "0";
            field.append_child("sharedItems");
        }
        package.Put(state.definitionPart, detail::XmlPartBytes(definition));

        pugi::xml_document records;
        pugi::xml_node recordsRoot = records.append_child("pivotCacheRecords");
        recordsRoot.append_attribute("xmlns") = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
        recordsRoot.append_attribute("xmlns:r") = kRelationshipsNs;
        recordsRoot.append_attribute("count") = count.c_str();
        for (const auto& record : state.records) {
            pugi::xml_node row = recordsRoot.append_child("r");
            for (const orlan::Variant& value : record) AppendCacheItem(row, value);
        }
        package.Put(state.recordsPart, detail::XmlPartBytes(records));
    }

    void Save(const std::filesystem::path& target) {
        pugi::xml_document connections;
        bool connectionsChanged = false;
        for (auto& [part, cache] : caches) {
            PivotCache::Impl& state = *cache->impl_;
            if (state.connectionChanged) {
                if (!connectionsChanged) connections = Parse(kConnectionsPart);
                SaveConnection(connections, state);
                connectionsChanged = true;
            }
            if (state.recordsChanged) SaveRecords(state);
        }
        if (connectionsChanged) package.Put(kConnectionsPart, detail::XmlPartBytes(connections));
        detail::WritePackage(target, package);
        for (auto& [part, cache] : caches) cache->impl_->connectionChanged = cache->impl_->recordsChanged = false;
        file = target;
    }
};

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
