#include "orlan/excel/WorkbookWriter.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orlan/excel/PivotTableWriter.h"
#include "orlan/excel/Workbook.h"
#include "orlan/files/ReplacingFile.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/UserFolders.h"

namespace orlan::excel {
namespace {

// Excel keeps at most this many manual page breaks in a sheet.
constexpr std::size_t kMostPageBreaks = 1023;

lxw_format_alignments Alignment(CellStyle::Align align) {
    switch (align) {
    case CellStyle::Align::Left: return LXW_ALIGN_LEFT;
    case CellStyle::Align::Center: return LXW_ALIGN_CENTER;
    case CellStyle::Align::Right: return LXW_ALIGN_RIGHT;
    case CellStyle::Align::General: break;
    }
    return LXW_ALIGN_NONE;
}

}  // namespace

struct WorkbookWriter::Impl {
    std::filesystem::path file;
    // The workbook is written beside the file and put in place whole, so that
    // a workbook never closed, or one whose writing fails, leaves the file as it was.
    std::unique_ptr<files::ReplacingFile> writing;
    lxw_workbook* workbook = nullptr;
    std::vector<std::unique_ptr<Worksheet>> sheets;
    std::vector<std::pair<CellStyle, lxw_format*>> formats;
    PivotTableWriter* pivotTable = nullptr;
    // Where libxlsxwriter keeps its parts until the workbook is closed: the
    // system's temporary folder, not the one the C library would pick alone.
    std::string temporaryFolder;

    files::FileFailure Failure() const {
        return {err::PathFileAccessError, kWorkbookSource, "The workbook " + file.string() + " cannot be written"};
    }
    [[noreturn]] void Fail(const std::string& why) const {
        const files::FileFailure failure = Failure();
        throw RuntimeError(failure.number, failure.source, failure.words + ": " + why);
    }

    void Check(lxw_error error) const {
        if (error != LXW_NO_ERROR) Fail(lxw_strerror(error));
    }

    lxw_format* Format(const CellStyle& style) {
        if (style == CellStyle{}) return nullptr;
        for (const auto& [known, format] : formats)
            if (known == style) return format;
        lxw_format* format = workbook_add_format(workbook);
        if (!style.fontName.empty()) format_set_font_name(format, style.fontName.c_str());
        if (style.fontSize > 0) format_set_font_size(format, style.fontSize);
        if (style.bold) format_set_bold(format);
        if (style.italic) format_set_italic(format);
        if (style.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (style.color != 0) format_set_font_color(format, style.color);
        if (style.align != CellStyle::Align::General) format_set_align(format, Alignment(style.align));
        if (!style.numberFormat.empty()) format_set_num_format(format, style.numberFormat.c_str());
        formats.emplace_back(style, format);
        return format;
    }
};

struct Worksheet::Impl {
    WorkbookWriter::Impl* book;
    lxw_worksheet* sheet;
    std::vector<lxw_row_t> breaks;
};

WorkbookWriter::WorkbookWriter(std::filesystem::path file) : WorkbookWriter(std::move(file), false) {}

WorkbookWriter::WorkbookWriter(std::filesystem::path file, bool constantMemory) : impl_(std::make_unique<Impl>()) {
    impl_->file = std::move(file);
    impl_->temporaryFolder = TemporaryFilesFolder().string();
    impl_->writing = std::make_unique<files::ReplacingFile>(impl_->file, impl_->Failure());
    impl_->writing->CloseForOtherWriter();
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = impl_->temporaryFolder.data();
    impl_->workbook = workbook_new_opt(impl_->writing->TemporaryPath().c_str(), &options);
    if (!impl_->workbook) impl_->Fail("the workbook cannot be started");
}

WorkbookWriter::~WorkbookWriter() {
    // A workbook never closed is dropped; libxlsxwriter has no way to
    // drop one but to write it, and what it wrote goes with the temporary file.
    if (impl_->workbook) workbook_close(impl_->workbook);
}

Worksheet& WorkbookWriter::AddWorksheet(const std::string& name) {
    if (!impl_->workbook) impl_->Fail("it is closed");
    if (lxw_error error = workbook_validate_sheet_name(impl_->workbook, name.c_str()); error != LXW_NO_ERROR)
        impl_->Fail("sheet name '" + name + "': " + lxw_strerror(error));
    lxw_worksheet* sheet = workbook_add_worksheet(impl_->workbook, name.c_str());
    if (!sheet) impl_->Fail("the sheet " + name + " cannot be added");
    auto impl = std::make_unique<Worksheet::Impl>(Worksheet::Impl{impl_.get(), sheet, {}});
    impl_->sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(std::move(impl))));
    return *impl_->sheets.back();
}

void WorkbookWriter::AddPivotTable(PivotTableWriter& table) { impl_->pivotTable = &table; }

void WorkbookWriter::Close() {
    if (!impl_->workbook) impl_->Fail("it is closed");
    for (const auto& sheet : impl_->sheets) {
        std::vector<lxw_row_t>& breaks = sheet->impl_->breaks;
        if (breaks.empty()) continue;
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        if (breaks.size() > kMostPageBreaks) breaks.resize(kMostPageBreaks);
        breaks.push_back(0);
        impl_->Check(worksheet_set_h_pagebreaks(sheet->impl_->sheet, breaks.data()));
    }
    lxw_workbook* workbook = impl_->workbook;
    impl_->workbook = nullptr;
    // On any failure below the temporary file goes at once.
    const std::unique_ptr<files::ReplacingFile> writing = std::move(impl_->writing);
    impl_->Check(workbook_close(workbook));
    if (impl_->pivotTable) impl_->pivotTable->AddTo(writing->TemporaryPath());
    writing->Commit();
}

Worksheet::Worksheet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Worksheet::~Worksheet() = default;

void Worksheet::WriteText(int row, int column, const std::string& text, const CellStyle& style) {
    impl_->book->Check(worksheet_write_string(impl_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                              text.c_str(), impl_->book->Format(style)));
}

void Worksheet::WriteNumber(int row, int column, double value, const CellStyle& style) {
    impl_->book->Check(worksheet_write_number(impl_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                              value, impl_->book->Format(style)));
}

void Worksheet::WriteDate(int row, int column, orlan::Date value, const CellStyle& style) {
    CellStyle dated = style;
    if (dated.numberFormat.empty()) dated.numberFormat = "dd/mm/yyyy";
    // A sheet counts days as the date serials do, from the same day 0.
    impl_->book->Check(worksheet_write_number(impl_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                              value.Serial(), impl_->book->Format(dated)));
}

void Worksheet::FreezeHeadingRowWithFilter(int firstColumn, int lastColumn, int lastRow) {
    worksheet_freeze_panes(impl_->sheet, 1, 0);
    impl_->book->Check(worksheet_autofilter(impl_->sheet, 0, static_cast<lxw_col_t>(firstColumn),
                                            static_cast<lxw_row_t>(std::max(lastRow, 0)),
                                            static_cast<lxw_col_t>(lastColumn)));
}

void Worksheet::SetColumnWidth(int column, double width) {
    const auto col = static_cast<lxw_col_t>(column);
    impl_->book->Check(worksheet_set_column(impl_->sheet, col, col, width, nullptr));
}

void Worksheet::AddPageBreakBefore(int row) {
    if (row > 0) impl_->breaks.push_back(static_cast<lxw_row_t>(row));
}

}  // namespace orlan::excel
