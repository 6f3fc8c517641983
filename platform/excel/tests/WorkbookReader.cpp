#include "WorkbookReader.h"

#include <pugixml.hpp>
#include <zip.h>

#include <memory>
#include <stdexcept>

namespace orlan::excel::testing {
namespace {

std::string Entry(zip_t* archive, const char* name) {
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file) return {};
    std::string text;
    char buffer[4096];
    zip_int64_t read;
    while ((read = zip_fread(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(read));
    zip_fclose(file);
    return text;
}

pugi::xml_document Parse(const std::string& text, const char* what) {
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) throw std::runtime_error(std::string("unreadable ") + what);
    return document;
}

}  // namespace

std::map<std::string, std::string> ReadParts(const std::filesystem::path& file) {
    int error = 0;
    std::unique_ptr<zip_t, int (*)(zip_t*)> archive(zip_open(file.c_str(), ZIP_RDONLY, &error), zip_close);
    if (!archive) throw std::runtime_error("not a zip file: " + file.string());
    std::map<std::string, std::string> parts;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(index), 0);
        parts[name] = Entry(archive.get(), name);
    }
    return parts;
}

std::string CellName(int row, int column) {
    std::string letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row + 1);
}

ReadWorkbook ReadXlsx(const std::filesystem::path& file) {
    int error = 0;
    std::unique_ptr<zip_t, int (*)(zip_t*)> archive(zip_open(file.c_str(), ZIP_RDONLY, &error), zip_close);
    if (!archive) throw std::runtime_error("not a zip file: " + file.string());

    ReadWorkbook book;
    const pugi::xml_document workbook = Parse(Entry(archive.get(), "xl/workbook.xml"), "workbook");
    for (const pugi::xml_node sheet : workbook.child("workbook").child("sheets").children("sheet"))
        book.sheetNames.push_back(sheet.attribute("name").value());

    std::vector<std::string> shared;
    const std::string sharedText = Entry(archive.get(), "xl/sharedStrings.xml");
    if (!sharedText.empty()) {
        const pugi::xml_document strings = Parse(sharedText, "shared strings");
        for (const pugi::xml_node item : strings.child("sst").children("si")) shared.push_back(item.child("t").text().get());
    }

    std::vector<bool> boldFormats;
    const pugi::xml_document styles = Parse(Entry(archive.get(), "xl/styles.xml"), "styles");
    std::vector<bool> boldFonts;
    for (const pugi::xml_node font : styles.child("styleSheet").child("fonts").children("font"))
        boldFonts.push_back(static_cast<bool>(font.child("b")));
    for (const pugi::xml_node format : styles.child("styleSheet").child("cellXfs").children("xf")) {
        const unsigned font = format.attribute("fontId").as_uint();
        boldFormats.push_back(font < boldFonts.size() && boldFonts[font]);
    }

    const pugi::xml_document sheet = Parse(Entry(archive.get(), "xl/worksheets/sheet1.xml"), "sheet");
    const pugi::xml_node worksheet = sheet.child("worksheet");
    for (const pugi::xml_node row : worksheet.child("sheetData").children("row")) {
        for (const pugi::xml_node cell : row.children("c")) {
            const std::string name = cell.attribute("r").value();
            const std::string value = cell.child("v").text().get();
            const std::string type = cell.attribute("t").value();
            book.cells[name] = type == "s" ? shared.at(std::stoul(value)) : type == "inlineStr" ? cell.child("is").child("t").text().get() : value;
            const unsigned style = cell.attribute("s").as_uint();
            book.boldCells[name] = style < boldFormats.size() && boldFormats[style];
        }
    }
    for (const pugi::xml_node rowBreak : worksheet.child("rowBreaks").children("brk"))
        book.pageBreaks.push_back(rowBreak.attribute("id").as_int());
    return book;
}

}  // namespace orlan::excel::testing
