#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlan/report/PageCollection.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::report {

// The export filters: each writes a page collection to the file it names.
// The file appears whole or not at all; a failure raises error 75, and an
// empty page collection error 5.

// PDF, fonts embedded, each page at its paper size.
class PdfExport {
public:
    std::filesystem::path FileName;
    void Export(const PageCollection& pages) const;
};

// The same PDF written a page at a time, for a run that hands its pages on
// as it finishes them (ActiveReport::Run with a taker): each page is drawn
// into the file as it is taken and kept no longer. The file appears whole
// at Finish, or not at all: a writer that ends without Finish leaves none.
class PdfWriter : public PageTaker {
public:
    explicit PdfWriter(std::filesystem::path fileName);
    ~PdfWriter() override;
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // A failure to make or write the file is kept for Finish: the run goes on.
    void Take(const Page& page) override;
    // Puts the file in place; raises error 5 when no page was taken, and
    // error 75 when the file could not be made or written.
    void Finish();

private:
    struct Drawing;
    std::filesystem::path fileName_;
    std::unique_ptr<Drawing> drawing_;  // from the first page on
    std::optional<RuntimeError> unwritable_;  // the file could not be made
};

// Page images: PNG at 144 dots an inch, 10 twips a pixel, on white.
class PngExport {
public:
    static constexpr int kDotsPerInch = 144;
    std::filesystem::path Folder;
    std::string BaseName = "page";
    // Writes BaseName-001.png, BaseName-002.png, ... into Folder (made when
    // missing) and answers the files in page order.
    std::vector<std::filesystem::path> Export(const PageCollection& pages) const;
};

// Rich text: each page's texts line by line with their fonts, pictures,
// and a page break between pages.
class RtfExport {
public:
    std::filesystem::path FileName;
    void Export(const PageCollection& pages) const;
};

// A workbook: one sheet, each page's texts in rows, a column for each
// place texts are aligned at, a page break between pages.
class ExcelExport {
public:
    std::filesystem::path FileName;
    void Export(const PageCollection& pages) const;
};

}  // namespace orlan::report
