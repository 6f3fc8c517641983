#include "SpreadsheetClient.h"

#include <pugixml.hpp>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "WorkbookReader.h"

namespace orlan::excel::testing {
namespace {

// The CSV filter: comma, double quotes, UTF-8, from line 1, numbers as they are.
constexpr const char* kCsvFilter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,false,false,false";
constexpr int kLongestConversionSeconds = 600;

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool IsNumber(const std::string& text, double& number) {
    if (text.empty()) return false;
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

bool SpreadsheetClientInstalled() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

std::map<std::filesystem::path, std::filesystem::path> ConvertInSpreadsheetClient(
    const std::vector<std::filesystem::path>& files, const std::string& format, const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / ("converted-" + format);
    std::filesystem::create_directories(out);
    const std::filesystem::path log = folder / ("soffice-" + format + ".log");
    std::string command = "timeout " + std::to_string(kLongestConversionSeconds) + " soffice " +
                          Quoted("-env:UserInstallation=file://" + (folder / "soffice-profile").string()) +
                          " --headless --norestore --convert-to " + Quoted(format == "csv" ? kCsvFilter : format) +
                          " --outdir " + Quoted(out.string());
    for (const auto& file : files) command += " " + Quoted(file.string());
    command += " >" + Quoted(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    std::map<std::filesystem::path, std::filesystem::path> converted;
    for (const auto& file : files) {
        const std::filesystem::path copy = out / (file.stem().string() + "." + format);
        if (!std::filesystem::exists(copy)) {
            std::ifstream said(log);
            const std::string text((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
            throw std::runtime_error("soffice (status " + std::to_string(status) + ") made no " + copy.string() + ": " + text);
        }
        converted[file] = copy;
    }
    return converted;
}

CsvRows ReadCsv(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CsvRows rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            rows.back().push_back(std::move(cell));
            cell.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (!cell.empty() || !rows.back().empty()) rows.back().push_back(std::move(cell));
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

void CopyWithoutPivotTables(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    const auto parts = ReadParts(to);
    int error = 0;
    zip_t* archive = zip_open(to.c_str(), 0, &error);
    if (!archive) throw std::runtime_error("not a zip file: " + to.string());
    std::vector<std::unique_ptr<std::string>> kept;
    for (const auto& [name, text] : parts) {
        if (name.find("worksheets/_rels/") == std::string::npos) continue;
        pugi::xml_document rels;
        rels.load_string(text.c_str());
        pugi::xml_node root = rels.child("Relationships");
        for (pugi::xml_node rel = root.first_child(); rel;) {
            const pugi::xml_node next = rel.next_sibling();
            if (std::string(rel.attribute("Type").value()).ends_with("/pivotTable")) root.remove_child(rel);
            rel = next;
        }
        std::ostringstream bytes;
        rels.save(bytes);
        kept.push_back(std::make_unique<std::string>(bytes.str()));
        zip_source_t* source = zip_source_buffer(archive, kept.back()->data(), kept.back()->size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + to.string());
}

CsvRows PivotTableRows(const CsvRows& shown) {
    static const std::map<std::string, std::string> words = {
        {"Total Result", "Grand Total"}, {"Data", "Values"}, {"(empty)", "(blank)"}};
    CsvRows table;
    for (std::vector<std::string> row : shown) {
        for (std::string& cell : row) {
            if (const auto word = words.find(cell); word != words.end()) cell = word->second;
            if (cell.starts_with("Total Result ")) cell = "Total " + cell.substr(13);
        }
        while (!row.empty() && row.back().empty()) row.pop_back();
        if (!row.empty()) table.push_back(std::move(row));
    }
    return table;
}

std::vector<double> GrandTotals(const CsvRows& table, std::size_t count) {
    for (const auto& row : table) {
        if (row.empty() || row[0] != "Grand Total") continue;
        std::vector<double> numbers;
        for (const std::string& cell : row)
            if (double number = 0; IsNumber(cell, number)) numbers.push_back(number);
        if (numbers.size() < count) return numbers;
        return std::vector<double>(numbers.end() - static_cast<std::ptrdiff_t>(count), numbers.end());
    }
    return {};
}

}  // namespace orlan::excel::testing
