#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "orlan/report/PageCollection.h"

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
