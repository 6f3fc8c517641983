#pragma once

// What an open workbook holds, shared by its reading and its saving.

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PackageParts.h"
#include "PivotCacheState.h"
#include "PivotSheetCells.h"
#include "PivotTableLayout.h"
#include "orlan/excel/Workbook.h"

namespace orlan::excel {

namespace detail {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // resolved part name
};

inline constexpr const char* kConnectionsPart = "xl/connections.xml";
inline constexpr const char* kWorkbookPart = "xl/workbook.xml";

[[noreturn]] void RefuseWorkbook(const std::filesystem::path& file, const std::string& why);

}  // namespace detail

struct Workbook::Impl {
    std::filesystem::path file;
    detail::PackageParts package;
    std::vector<std::unique_ptr<Sheet>> sheets;
    std::vector<PivotCache*> workbookCaches;                    // the workbook's order
    std::map<std::string, std::unique_ptr<PivotCache>> caches;  // by definition part

    // Reading (Workbook.cpp).
    pugi::xml_document Parse(const std::string& part, bool required = true) const;
    std::vector<detail::Relationship> RelationshipsOf(const std::string& part) const;
    std::string TargetOf(const std::string& part, const std::string& id) const;
    // The first part the workbook relates to by a relationship of that type ("/styles"), or empty.
    std::string WorkbookTargetOfType(const std::string& typeEnd) const;
    PivotCache* CacheAt(const std::string& definitionPart);
    void LoadCache(PivotCache::Impl& state) const;
    void LoadConnection(PivotCache::Impl& state, pugi::xml_node source) const;
    void LoadRecords(PivotCache::Impl& state, const std::vector<std::vector<orlan::Variant>>& sharedItems) const;
    void LoadTable(PivotTable& table, pugi::xml_node definition) const;
    void Load();

    // Saving (WorkbookSave.cpp).
    void SaveConnection(pugi::xml_document& connections, const PivotCache::Impl& state) const;
    void AddRecordsPart(PivotCache::Impl& state, pugi::xml_node definitionRoot);
    // Writes the cache's fields and records, and the tables over it with the cells they cover.
    void SaveCache(PivotCache& cache, detail::PivotCellFormats& formats);
    // A table's fields by their place in its cache's fields now.
    detail::PivotTableShape ShapeOf(const PivotTable& table) const;
    void Save(const std::filesystem::path& target);

    std::vector<PivotTable*> TablesOver(const PivotCache& cache) const;
};

}  // namespace orlan::excel
