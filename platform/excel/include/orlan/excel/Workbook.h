#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "orlan/excel/PivotLayout.h"
#include "orlan/value/Variant.h"

namespace orlan::excel {

// Failures of the workbook layer raise a RuntimeError with this number
// (the spreadsheet's own "application-defined" error) and source.
inline constexpr long kWorkbookError = 1004;
inline constexpr const char* kWorkbookSource = "Workbook";

// The prefixes of a pivot cache's connection: the kind of the text after it.
inline constexpr const char* kOleDbPrefix = "OLEDB;";
inline constexpr const char* kOdbcPrefix = "ODBC;";

class Workbook;

// A pivot cache over an external connection: its connection and command
// text (kept in the workbook's connections part), its fields and records.
class PivotCache {
public:
    ~PivotCache();
    PivotCache(const PivotCache&) = delete;
    PivotCache& operator=(const PivotCache&) = delete;

    // "OLEDB;" or "ODBC;" and the connection text. The workbook file keeps
    // the text without its password items, and a SQLite or PostgreSQL text
    // of the data layer as the ODBC connection a spreadsheet program opens
    // (a SQLite file by its absolute path); the text set in this process is
    // kept whole in memory, so that a refresh here can connect.
    std::string Connection() const;
    // Raises for a text of neither kind, or one that does not read.
    void SetConnection(const std::string& text);
    std::string CommandText() const;
    void SetCommandText(const std::string& text);

    // Runs the command text through the data layer on the connection that
    // follows "OLEDB;", or on the SQLite or PostgreSQL database an ODBC
    // connection names, and replaces the fields and records with its rows. A
    // failure (no command, no connection, the database's error) raises and
    // leaves fields and records as they were.
    void Refresh();

    // The sheet and range a cache over cells of the workbook reads
    // ("Data!A1:D9"); empty for a cache over an external connection.
    std::string SourceRange() const;

    const std::vector<std::string>& FieldNames() const;
    // Each record holds one value per field (Null for a missing one).
    const std::vector<std::vector<orlan::Variant>>& Records() const;
    long RecordCount() const;

    struct Impl;

private:
    friend class Workbook;
    explicit PivotCache(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A pivot table of a worksheet and the pivot cache it draws from. When its
// workbook is saved after its cache was refreshed, the table follows the
// cache: its fields are the cache's fields, its row, column, page and data
// fields stay where they were (by name; a field the cache no longer has
// leaves the table), and its items, sums and the cells it covers on its sheet
// are those of the cache's records, laid out in tabular form without
// subtotals, the data fields side by side across the columns.
class PivotTable {
public:
    const std::string& Name() const { return name_; }
    PivotCache& Cache() const { return *cache_; }
    // Its row, column and data fields by the names of its cache's fields.
    const PivotFieldLayout& Fields() const { return fields_; }
    const std::vector<std::string>& PageFields() const { return pageFields_; }
    // The captions of its data fields ("Sum of Amount"), in their order.
    const std::vector<std::string>& DataCaptions() const { return dataCaptions_; }
    // The cells it covers on its sheet ("A3:F12").
    const std::string& Location() const { return location_; }

private:
    friend class Workbook;
    PivotTable(std::string name, PivotCache* cache) : name_(std::move(name)), cache_(cache) {}
    std::string name_;
    PivotCache* cache_;
    PivotFieldLayout fields_;
    std::vector<std::string> pageFields_;
    std::vector<std::string> dataCaptions_;
    std::vector<std::string> dataSubtotals_;
    std::vector<int> dataFormats_;
    std::string location_;
    std::string part_;       // "xl/pivotTables/pivotTable1.xml"
    std::string sheetPart_;  // the worksheet it stands on
};

class Sheet {
public:
    const std::string& Name() const { return name_; }
    std::size_t PivotTableCount() const { return pivotTables_.size(); }
    // Counts from 1; raises "Subscript out of range" past the end.
    PivotTable& PivotTables(std::size_t index) const;

private:
    friend class Workbook;
    explicit Sheet(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::vector<std::unique_ptr<PivotTable>> pivotTables_;
};

// A workbook file (.xlsx) opened to re-point and refresh its pivot caches.
// Parts it does not understand are saved back unchanged. It calculates no
// formula, runs no macro, and reads neither the older binary format nor
// caches over cubes; a cache over a sheet range keeps what it holds.
class Workbook {
public:
    // Raises a RuntimeError naming the file when it is no workbook, is
    // truncated or damaged, or its pivot parts do not read.
    static std::unique_ptr<Workbook> Open(const std::filesystem::path& file);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const std::filesystem::path& Path() const;

    // Worksheets in their order; pivot caches in the workbook's order. Both count from 1.
    std::size_t WorksheetCount() const;
    Sheet& Worksheets(std::size_t index) const;
    std::size_t PivotCacheCount() const;
    PivotCache& PivotCaches(std::size_t index) const;

    // Writes the changed parts with every other part as it was read.
    void Save();
    void SaveAs(const std::filesystem::path& file);

    struct Impl;

private:
    explicit Workbook(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace orlan::excel
