/*
 * Breaks text into lines, measures it and draws it through pango, with twips as the layout unit.
 * Shape answers from a cache or lets Break lay the text out; DrawLine keeps a second cache of
 * layouts ready to draw. Both set up their layouts with Prepare on one shared context, which keeps
 * measured and drawn text alike. Each thread has its own shaper, so the caches are used without a
 * lock.
 */
#include "TextShaper.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace orlan::report {
namespace {

// Layouts name Windows fonts; fontconfig already maps Arial, Times New
// Roman and Courier New to their metric twins. The font marked for
// Unicode texts gets the face with the widest coverage.
constexpr const char* kAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Arial Unicode MS</family>
    <prefer><family>DejaVu Sans</family></prefer>
  </alias>
</fontconfig>
)";

// Fontconfig's configuration belongs to the whole process, so the aliases are added once; other
// threads arriving meanwhile wait until that is done. Impl calls this before it creates its
// context.
void LoadAliases() {
    static std::once_flag once;
    std::call_once(once, [] {
        FcInit();
        FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kAliases), FcFalse);
    });
}

// Pango counts 1024 units to one layout unit: 2048 units are 2 twips.
Twips FromPango(int units) { return static_cast<Twips>(units) / PANGO_SCALE; }

struct FontKey {
    std::string name;
    double size;
    bool bold, italic;
    // Compares exactly what goes into a font description. Underline and strikeout are missing
    // because Prepare sets them as text attributes.
    bool operator<(const FontKey& other) const {
        return std::tie(name, size, bold, italic) < std::tie(other.name, other.size, other.bold, other.italic);
    }
};

}  // namespace

struct TextShaper::Impl {
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    // Owns its descriptions; entries stay until the destructor frees them.
    std::map<FontKey, PangoFontDescription*> fonts;
    // Pages repeat their captions and many of their values: texts already
    // broken are kept, up to a bound.
    static constexpr std::size_t kMostKept = 8192;
    std::unordered_map<std::string, ShapedText> shaped;
    // Lines as laid out for drawing, likewise kept (fewer: each holds its glyphs).
    static constexpr std::size_t kMostDrawn = 2048;
    std::unordered_map<std::string, PangoLayout*> drawn;

    Impl() {
        LoadAliases();
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // Hinting would fit glyphs and their widths to the pixels of one device, and lines would
        // then break differently at another resolution. The context copies the options, so they
        // can be destroyed at once.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
        // The one layout reused for measuring; lines to be drawn get their own.
        layout = pango_layout_new(context);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }

    ~Impl() {
        ForgetDrawn();
        for (auto& [key, description] : fonts) pango_font_description_free(description);
        g_object_unref(layout);
        g_object_unref(context);
    }

    const PangoFontDescription* Description(const Font& font) {
        const FontKey key{font.name, font.size, font.bold, font.italic};
        auto found = fonts.find(key);
        if (found != fonts.end()) return found->second;
        // Ten points are 200 twips, which makes 204800 pango units.
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(description, font.name.c_str());
        // Absolute sizes in layout units, which are twips.
        pango_font_description_set_absolute_size(description, font.size * kTwipsPerPoint * PANGO_SCALE);
        pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        return fonts.emplace(key, description).first->second;
    }

    // Each kept layout holds a reference of its own, so clearing the map alone would leak them.
    void ForgetDrawn() {
        for (auto& [key, kept] : drawn) g_object_unref(kept);
        drawn.clear();
    }

    // Zero bytes keep neighbouring parts from running together, and the text comes last because
    // its length varies freely. The four styles share one character: bold and underline give 1 +
    // 4, so '5'.
    static std::string Key(const Font& font, std::string_view text, std::string_view more) {
        std::string key;
        key.reserve(font.name.size() + text.size() + more.size() + 24);
        key.append(font.name).append(1, '\0').append(std::to_string(font.size)).append(1, '\0');
        key.append(1, static_cast<char>('0' + font.bold + 2 * font.italic + 4 * font.underline + 8 * font.strikeout));
        key.append(more).append(1, '\0').append(text);
        return key;
    }

    void Prepare(const Font& font, std::string_view text, int width) { Prepare(layout, font, text, width); }

    // Sets every property anew because the measuring layout is reused: without the reset to null,
    // a plain text would inherit the underline of the one before. The width is in pango units, and
    // -1 means no wrapping.
    void Prepare(PangoLayout* target, const Font& font, std::string_view text, int width) {
        pango_layout_set_font_description(target, Description(font));
        if (font.underline || font.strikeout) {
            PangoAttrList* attributes = pango_attr_list_new();
            if (font.underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (font.strikeout) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
            // The layout takes its own reference to the list, so ours is given up right after.
            pango_layout_set_attributes(target, attributes);
            pango_attr_list_unref(attributes);
        } else {
            pango_layout_set_attributes(target, nullptr);
        }
        pango_layout_set_width(target, width);
        // The length is passed because a string_view need not end in a zero byte.
        pango_layout_set_text(target, text.data(), static_cast<int>(text.size()));
    }
};

// The shaper lives as long as its thread; the reference must not be handed to another one.
TextShaper& TextShaper::ForThread() {
    thread_local TextShaper shaper;
    return shaper;
}

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()) {}
TextShaper::~TextShaper() = default;

ShapedText TextShaper::Shape(const Font& font, std::string_view text, Twips width, Alignment alignment) {
    // Pango gives even an empty text one line with a height; here it has no lines and height 0, so
    // an empty control does not grow.
    if (text.empty()) return {};
    // Width decides the breaks and alignment the lefts, so both belong in the key.
    std::string key = Impl::Key(font, text, std::to_string(static_cast<int>(alignment)) + " " + std::to_string(width));
    if (auto found = impl_->shaped.find(key); found != impl_->shaped.end()) return found->second;
    ShapedText shaped = Break(font, text, width, alignment);
    // A full cache is emptied as a whole: with 8192 texts kept, the next new one starts over as
    // the only entry.
    if (impl_->shaped.size() >= Impl::kMostKept) impl_->shaped.clear();
    impl_->shaped.emplace(std::move(key), shaped);
    return shaped;
}

ShapedText TextShaper::Break(const Font& font, std::string_view text, Twips width, Alignment alignment) {
    ShapedText shaped;
    // A width of zero or less turns wrapping off; 1000 twips become 1024000 units.
    const int pangoWidth = width > 0 ? static_cast<int>(std::lround(width * PANGO_SCALE)) : -1;
    impl_->Prepare(font, text, pangoWidth);

    PangoLayoutIter* iter = pango_layout_get_iter(impl_->layout);
    do {
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // Pango's start index and length count bytes, as substr does, so they fit UTF-8 text
        // unchanged.
        std::string_view lineText = text.substr(static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length));
        // Trailing blanks and line ends are dropped from the text only; the width still comes from
        // pango's extents.
        while (!lineText.empty() && (lineText.back() == ' ' || lineText.back() == '\r' || lineText.back() == '\n'))
            lineText.remove_suffix(1);
        TextLine out;
        out.text = std::string(lineText);
        out.top = FromPango(logical.y);
        out.width = FromPango(logical.width);
        // Alignment is worked out here, not by pango: a line of 400 in a width of 1000 starts at
        // 300 when centered and at 600 when right aligned.
        switch (alignment) {
        case Alignment::Left: out.left = 0; break;
        case Alignment::Center: out.left = (width - out.width) / 2; break;
        case Alignment::Right: out.left = width - out.width; break;
        }
        // Overwritten for each line, so the last one's values remain: three lines of 240 end with
        // a line height of 240 and a height of 720.
        shaped.lineHeight = FromPango(logical.height);
        shaped.height = FromPango(logical.y + logical.height);
        shaped.lines.push_back(std::move(out));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return shaped;
}

void TextShaper::DrawLine(cairo_t* cr, const Font& font, std::string_view text, Twips left, Twips top) {
    // No width or alignment in this key: the line is already broken, and the caller supplies its
    // position.
    std::string key = Impl::Key(font, text, {});
    auto found = impl_->drawn.find(key);
    if (found == impl_->drawn.end()) {
        // Emptied before the new layout is added, so the one about to be drawn is not released.
        if (impl_->drawn.size() >= Impl::kMostDrawn) impl_->ForgetDrawn();
        PangoLayout* line = pango_layout_new(impl_->context);
        // Width -1 keeps pango from wrapping a finished line again.
        impl_->Prepare(line, font, text, -1);
        found = impl_->drawn.emplace(std::move(key), line).first;
    }
    // Pango puts the layout's top left corner at the current point, so no baseline has to be
    // worked out.
    cairo_move_to(cr, left, top);
    pango_cairo_show_layout(cr, found->second);
}

}  // namespace orlan::report
