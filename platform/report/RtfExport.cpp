// Pages as rich text: the rows of each page as paragraphs with tab stops
// where their texts stand, pictures in their own paragraphs, a page break
// between pages. Lines and boxes have no place in flowing text and stay out.
#include <algorithm>
#include <cmath>
#include <map>

#include "AtomicFile.h"
#include "TextRows.h"
#include "orlan/report/Exports.h"
#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

long Whole(Twips twips) { return std::lround(twips); }

// Appends the text with RTF's escapes; characters beyond ASCII go as \u
// with "?" for readers that do not know them.
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        std::uint32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        i += length;
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == '\t') {
            out += "\\tab ";
        } else if (code == '\n') {
            out += "\\line ";
        } else if (code == '\r') {
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            auto unit = [&](std::uint32_t u) { out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?"; };
            if (code > 0xFFFF) {
                code -= 0x10000;
                unit(0xD800 + (code >> 10));
                unit(0xDC00 + (code & 0x3FF));
            } else {
                unit(code);
            }
        }
    }
}

class RtfWriter {
public:
    std::string Document(const PageCollection& pages) {
        std::string body;
        bool first = true;
        for (const auto& page : pages) {
            if (!first) body += "\\page\n";
            first = false;
            AppendPage(body, *page);
        }
        const Page& settings = pages.Item(0);
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
        for (const auto& [name, index] : fonts_) {
            out += "{\\f" + std::to_string(index) + "\\fnil ";
            AppendEscaped(out, name);
            out += ";}";
        }
        out += "}\n{\\colortbl;";
        for (const Color& color : colors_)
            out += "\\red" + std::to_string((color.rgb >> 16) & 0xFF) + "\\green" + std::to_string((color.rgb >> 8) & 0xFF) +
                   "\\blue" + std::to_string(color.rgb & 0xFF) + ";";
        out += "}\n\\paperw" + std::to_string(Whole(settings.width)) + "\\paperh" + std::to_string(Whole(settings.height)) +
               "\\margl" + std::to_string(Whole(settings.leftMargin)) + "\\margr" + std::to_string(Whole(settings.rightMargin)) +
               "\\margt" + std::to_string(Whole(settings.topMargin)) + "\\margb" + std::to_string(Whole(settings.bottomMargin));
        if (settings.orientation == Orientation::Landscape) out += "\\landscape";
        out += "\n" + body + "}\n";
        return out;
    }

private:
    int FontIndex(const std::string& name) {
        auto found = fonts_.find(name);
        if (found != fonts_.end()) return found->second;
        const int index = static_cast<int>(fonts_.size());
        fonts_.emplace(name, index);
        return index;
    }

    int ColorIndex(Color color) {
        auto found = std::find(colors_.begin(), colors_.end(), color);
        if (found != colors_.end()) return static_cast<int>(found - colors_.begin()) + 1;
        colors_.push_back(color);
        return static_cast<int>(colors_.size());
    }

    void AppendPage(std::string& out, const Page& page) {
        std::vector<TextRow> rows = TextRowsOf(page);
        std::vector<const PictureItem*> pictures;
        for (const DisplayItem& item : page.items)
            if (const auto* picture = std::get_if<PictureItem>(&item)) pictures.push_back(picture);
        std::stable_sort(pictures.begin(), pictures.end(), [](auto* a, auto* b) { return a->box.top < b->box.top; });

        Twips below = page.topMargin;  // where the previous paragraph ended
        std::size_t nextPicture = 0;
        for (const TextRow& row : rows) {
            while (nextPicture < pictures.size() && pictures[nextPicture]->box.top <= row.top)
                AppendPicture(out, page, *pictures[nextPicture++], below);
            AppendRow(out, page, row, below);
        }
        while (nextPicture < pictures.size()) AppendPicture(out, page, *pictures[nextPicture++], below);
    }

    void AppendRow(std::string& out, const Page& page, const TextRow& row, Twips& below) {
        std::string stops, texts;
        long lastStop = 0;
        for (const RowText& text : row.texts) {
            const Alignment alignment = text.item->alignment;
            const Twips anchor = alignment == Alignment::Right    ? text.right
                                 : alignment == Alignment::Center ? (text.left + text.right) / 2
                                                                  : text.left;
            const long stop = Whole(anchor - page.leftMargin);
            if (stop > lastStop) {
                stops += alignment == Alignment::Right ? "\\tqr" : alignment == Alignment::Center ? "\\tqc" : "";
                stops += "\\tx" + std::to_string(stop);
                texts += "\\tab";
                lastStop = stop;
            } else if (!texts.empty()) {
                texts += " ";
            }
            const Font& font = text.item->font;
            texts += "{\\f" + std::to_string(FontIndex(font.name)) + "\\fs" + std::to_string(std::lround(font.size * 2));
            if (font.bold) texts += "\\b";
            if (font.italic) texts += "\\i";
            if (font.underline) texts += "\\ul";
            if (font.strikeout) texts += "\\strike";
            texts += "\\cf" + std::to_string(ColorIndex(text.item->color)) + " ";
            AppendEscaped(texts, text.line->text);
            texts += "}";
        }
        out += "\\pard\\plain\\sb" + std::to_string(std::max(0L, Whole(row.top - below))) + "\\sl" +
               std::to_string(Whole(row.height)) + "\\slmult0" + stops + " " + texts + "\\par\n";
        below = std::max(below, row.top + row.height);
    }

    void AppendPicture(std::string& out, const Page& page, const PictureItem& picture, Twips& below) {
        static constexpr char kHex[] = "0123456789abcdef";
        const std::string& png = picture.picture->PngBytes();
        out += "\\pard\\plain\\li" + std::to_string(std::max(0L, Whole(picture.box.left - page.leftMargin))) + "\\sb" +
               std::to_string(std::max(0L, Whole(picture.box.top - below))) + "{\\pict\\pngblip\\picw" +
               std::to_string(picture.picture->PixelWidth()) + "\\pich" + std::to_string(picture.picture->PixelHeight()) +
               "\\picwgoal" + std::to_string(Whole(picture.box.width)) + "\\pichgoal" + std::to_string(Whole(picture.box.height)) + "\n";
        for (std::size_t i = 0; i < png.size(); ++i) {
            const auto byte = static_cast<unsigned char>(png[i]);
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
            if (i % 64 == 63) out += '\n';
        }
        out += "}\\par\n";
        below = std::max(below, picture.box.Bottom());
    }

    std::map<std::string, int> fonts_;
    std::vector<Color> colors_;
};

}  // namespace

void RtfExport::Export(const PageCollection& pages) const {
    if (pages.Empty()) RaiseReportError(orlan::err::InvalidProcedureCall, "There are no pages to export");
    const std::string document = RtfWriter().Document(pages);
    AtomicFile file(FileName);
    file.Write(document);
    file.Commit();
}

}  // namespace orlan::report
