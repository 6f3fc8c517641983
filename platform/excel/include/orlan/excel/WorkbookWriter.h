#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "orlan/value/Date.h"

namespace orlan::excel {

// The most rows a sheet holds.
inline constexpr int kMostSheetRows = 1048576;

// How a cell looks: its font and horizontal alignment.
struct CellStyle {
    enum class Align { General, Left, Center, Right };
    std::string fontName;  // empty: the workbook's default font
    double fontSize = 0;   // points; 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint32_t color = 0;  // 0xRRGGBB
    Align align = Align::General;
    std::string numberFormat;  // for numbers; empty: general

    bool operator==(const CellStyle&) const = default;
};

class Worksheet;
class PivotTableWriter;

// A new workbook (.xlsx) written to a file when closed. Failures raise a
// RuntimeError numbered 75 (path/file access error) that names the file.
class WorkbookWriter {
public:
    explicit WorkbookWriter(std::filesystem::path file);
    // constantMemory: each row is written out once the next one is begun, so
    // a sheet of any size takes little memory; its rows must then be written
    // in order, and a row once left takes no more cells.
    WorkbookWriter(std::filesystem::path file, bool constantMemory);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // A sheet named as given (at most 31 characters, none of []:*?/\).
    Worksheet& AddWorksheet(const std::string& name);
    // The table goes into the file as the writer closes it, before the file
    // is put in its place; its records must all be added by then.
    void AddPivotTable(PivotTableWriter& table);
    // Writes the file; the writer takes nothing more afterwards.
    void Close();

private:
    friend class Worksheet;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Rows and columns count from 0.
class Worksheet {
public:
    ~Worksheet();
    void WriteText(int row, int column, const std::string& text, const CellStyle& style = {});
    void WriteNumber(int row, int column, double value, const CellStyle& style = {});
    // A date (and time) cell shown in the style's number format, or as
    // dd/mm/yyyy when it has none.
    void WriteDate(int row, int column, orlan::Date value, const CellStyle& style = {});
    // Keeps the first row in view and lets its cells filter the columns
    // first to last over the rows below, up to lastRow.
    void FreezeHeadingRowWithFilter(int firstColumn, int lastColumn, int lastRow);
    // Width in characters of the default font.
    void SetColumnWidth(int column, double width);
    // A printed page begins at the row.
    void AddPageBreakBefore(int row);

private:
    friend class WorkbookWriter;
    struct Impl;
    explicit Worksheet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace orlan::excel
