#include "RtfCommand.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>

#include "HostFolders.h"
#include "orlan/controls/PropertyBag.h"
#include "orlan/rtf/RichText.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::host {
namespace {

std::string FormatTag(const rtf::CharacterFormat& format) {
    std::string tag = fmt::format("[{} {}pt", format.font, format.size);
    if (format.bold) tag += " bold";
    if (format.italic) tag += " italic";
    if (format.underline) tag += " underline";
    if (format.strikeThrough) tag += " strike";
    if (format.colour) tag += fmt::format(" #{:02x}{:02x}{:02x}", format.colour->red, format.colour->green, format.colour->blue);
    return tag + "]";
}

// Tabs and line breaks shown, so that a paragraph stays on its line.
std::string Visible(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

void PrintRuns(const rtf::Document& document, const std::string& indent, std::ostream& out) {
    const auto& paragraphs = document.Paragraphs();
    out << fmt::format("{} paragraph{}, {} run{}\n", paragraphs.size(), paragraphs.size() == 1 ? "" : "s",
                                 document.Runs().size(), document.Runs().size() == 1 ? "" : "s");
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        std::string line = fmt::format("{}{:>3}  ", indent, p + 1);
        for (const rtf::Run& run : paragraphs[p].runs) line += FormatTag(run.format) + Visible(run.text);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

// The rich text read, or its fault raised with where it came from.
rtf::Document ReadRtfOf(const std::string& rtf, const std::string& where) {
    try {
        return rtf::ReadRtf(rtf);
    } catch (const RuntimeError& e) {
        Raise(e.Number(), fmt::format("{}: {}", where, e.Description()), e.Source());
    }
}

}  // namespace

int ShowRtf(const std::string& file, std::ostream& out) {
    RequireFileToRead(file, "rich text or property-bag file");
    std::ifstream in(file, std::ios::binary);
    if (!in) Raise(53, fmt::format("There is no file {}", file));
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();

    // Refused whole: nothing of the file is printed before all of it has read.
    std::ostringstream shown;
    if (rtf::IsRichText(text)) {
        const rtf::Document document = ReadRtfOf(text, file);
        shown << file << ": rich text, ";
        PrintRuns(document, "", shown);
        out << shown.str();
        return 0;
    }
    controls::PropertyBag bag;
    try {
        bag = controls::PropertyBag::FromText(text);
    } catch (const RuntimeError& e) {
        Raise(e.Number(), fmt::format("{} is neither rich text nor a property bag: {}", file, e.Description()), e.Source());
    }
    shown << fmt::format("{}: property bag, {} entr{}\n", file, bag.Entries().size(), bag.Entries().size() == 1 ? "y" : "ies");
    for (const auto& entry : bag.Entries()) {
        const auto* value = std::get_if<Variant>(&entry.value);
        if (value && value->IsString() && rtf::IsRichText(value->AsString())) {
            const rtf::Document document = ReadRtfOf(value->AsString(), fmt::format("{}, entry \"{}\"", file, entry.name));
            shown << entry.name << " = rich text, ";
            PrintRuns(document, "  ", shown);
            continue;
        }
        shown << entry.name << " = " << controls::PropertyValueText(entry.value) << '\n';
    }
    out << shown.str();
    return 0;
}

}  // namespace orlan::host
