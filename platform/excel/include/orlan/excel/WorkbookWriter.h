#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace orlan::excel {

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

// A new workbook (.xlsx) written to a file when closed. Failures raise a
// RuntimeError numbered 75 (path/file access error) that names the file.
class WorkbookWriter {
public:
    explicit WorkbookWriter(std::filesystem::path file);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // A sheet named as given (at most 31 characters, none of []:*?/\).
    Worksheet& AddWorksheet(const std::string& name);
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
