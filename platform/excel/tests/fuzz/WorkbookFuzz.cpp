// Existing workbooks, as users hand them in to be re-pointed: an input is a
// zip file as it stands ("PK" first) or, so that the fuzzer works on the
// parts' XML rather than on compressed bytes, parts written out as
//   === xl/workbook.xml
//   <workbook ...>
// that are zipped here. A workbook that opens shows every sheet, pivot
// table and cache, is saved, and opens again with the same caches; its
// caches refreshed, it is saved with its pivot tables laid out anew and
// opens again.
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "orlan/excel/Workbook.h"
#include "orlan/fuzz/FuzzTarget.h"

namespace {

constexpr std::string_view kPartMark = "=== ";

std::vector<std::pair<std::string, std::string>> PartsOf(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> parts;
    std::size_t at = text.starts_with(kPartMark) ? 0 : text.find("\n" + std::string(kPartMark));
    while (at != std::string_view::npos) {
        if (text[at] == '\n') ++at;
        const std::size_t nameEnd = std::min(text.find('\n', at), text.size());
        const std::string name(text.substr(at + kPartMark.size(), nameEnd - at - kPartMark.size()));
        const std::size_t next = text.find("\n" + std::string(kPartMark), nameEnd);
        const std::size_t contentAt = std::min(nameEnd + 1, text.size());
        parts.emplace_back(name, std::string(text.substr(contentAt, std::min(next, text.size()) - contentAt)));
        at = next;
    }
    return parts;
}

// Zips the parts; false when libzip refuses one (an empty or doubled name).
bool Zip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    orlan::fuzz::Require(archive != nullptr, "a zip file is made");
    bool added = true;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            added = false;
            break;
        }
        // Stored, not compressed: the fuzzer's time goes to the reader.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (!added) {
        zip_discard(archive);
        return false;
    }
    orlan::fuzz::Require(zip_close(archive) == 0, "a zip file is written");
    return true;
}

struct Seen {
    std::size_t sheets = 0;
    std::vector<std::string> caches;  // connection, command and fields of each
};

Seen Walk(const orlan::excel::Workbook& book) {
    Seen seen;
    seen.sheets = book.WorksheetCount();
    for (std::size_t s = 1; s <= book.WorksheetCount(); ++s) {
        const orlan::excel::Sheet& sheet = book.Worksheets(s);
        for (std::size_t t = 1; t <= sheet.PivotTableCount(); ++t) sheet.PivotTables(t).Cache().FieldNames();
    }
    for (std::size_t c = 1; c <= book.PivotCacheCount(); ++c) {
        const orlan::excel::PivotCache& cache = book.PivotCaches(c);
        std::string text = cache.Connection() + "\n" + cache.CommandText();
        for (const std::string& field : cache.FieldNames()) text += "\n" + field;
        orlan::fuzz::Require(cache.RecordCount() == static_cast<long>(cache.Records().size()), "a cache counts its records");
        seen.caches.push_back(std::move(text));
    }
    return seen;
}

// Refreshes each cache from a database of the target's own with a row of
// its fields, so that saving lays its pivot tables out anew; false when no
// cache takes it.
bool RefreshFromOwnDatabase(orlan::excel::Workbook& book) {
    const std::string database = "OLEDB;sqlite:" + orlan::fuzz::InputFile({}, ".db").string();
    bool refreshed = false;
    for (std::size_t c = 1; c <= book.PivotCacheCount(); ++c) {
        orlan::excel::PivotCache& cache = book.PivotCaches(c);
        std::string select;
        for (std::size_t f = 0; f < cache.FieldNames().size() && f < 8; ++f) {
            std::string name;
            for (const char ch : cache.FieldNames()[f]) name += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            select += (select.empty() ? "SELECT " : ", ") + std::string(f % 2 == 0 ? "'a'" : "1.5") + " AS \"" + name + "\"";
        }
        if (select.empty()) continue;
        refreshed = orlan::fuzz::Refusable([&] {
            cache.SetConnection(database);
            cache.SetCommandText(select + " UNION ALL " + select);
            cache.Refresh();
        }) || refreshed;
    }
    return refreshed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = orlan::fuzz::TextOf(data, size);
    std::filesystem::path file;
    if (input.starts_with("PK")) {
        file = orlan::fuzz::InputFile(input, ".xlsx");
    } else {
        file = orlan::fuzz::InputFile({}, ".xlsx");
        if (!Zip(file, PartsOf(input))) return 0;
    }
    std::unique_ptr<orlan::excel::Workbook> book;
    if (!orlan::fuzz::Refusable([&] { book = orlan::excel::Workbook::Open(file); })) return 0;
    const Seen seen = Walk(*book);
    const std::filesystem::path saved = orlan::fuzz::InputFile({}, ".saved.xlsx");
    if (!orlan::fuzz::Refusable([&] { book->SaveAs(saved); })) return 0;
    const Seen again = Walk(*orlan::excel::Workbook::Open(saved));
    orlan::fuzz::Require(again.sheets == seen.sheets && again.caches == seen.caches, "a saved workbook opens as it was");

    if (!RefreshFromOwnDatabase(*book)) return 0;
    const std::filesystem::path refreshed = orlan::fuzz::InputFile({}, ".refreshed.xlsx");
    if (!orlan::fuzz::Refusable([&] { book->SaveAs(refreshed); })) return 0;
    Walk(*orlan::excel::Workbook::Open(refreshed));
    return 0;
}
