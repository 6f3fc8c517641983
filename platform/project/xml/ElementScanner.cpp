/*
 * Finds where elements begin and end by walking the angle brackets of the text, without building a
 * tree. ScanRoot steps over what precedes the root and hands its start tag to ScanElement, which
 * looks for the matching end tag; ScanChildren does the same for each element inside a span
 * already found. Spans hold offsets and name views into the text, so the text must outlive them
 * and be the one passed in again. On false, the output may be partly filled.
 */
#include "xml/ElementScanner.h"

#include <functional>

namespace orlan::project::xml {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool StartsAt(std::string_view text, std::size_t pos, std::string_view prefix) {
    // A prefix running past the end of the text compares unequal, but pos itself must not exceed
    // the text's size, or compare throws.
    return text.compare(pos, prefix.size(), prefix) == 0;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Passes over a comment, character data or processing instruction at pos;
// false when there is none there. pos is then past it, or npos when it is
// not closed.
bool SkipMarkup(std::string_view text, std::size_t& pos) {
    if (pos + 1 >= text.size() || (text[pos + 1] != '!' && text[pos + 1] != '?')) return false;
    struct Markup {
        std::string_view open, close;
    };
    for (const Markup m : {Markup{"<!--", "-->"}, Markup{"<![CDATA[", "]]>"}, Markup{"<?", "?>"}}) {
        if (!StartsAt(text, pos, m.open)) continue;
        // The search starts after the opening mark, so the dashes of "<!-->" do not also serve as
        // its close.
        const std::size_t close = text.find(m.close, pos + m.open.size());
        pos = close == npos ? npos : close + m.close.size();
        return true;
    }
    // Other "<!" markup, such as a document type, ends here with pos unchanged, so the caller can
    // still examine it.
    return false;
}

// The '>' that ends the tag starting at pos, past quoted attribute values.
std::size_t EndOfTag(std::string_view text, std::size_t pos) {
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // Jumps to the closing quote, so the first '>' in a="x>y" does not end the tag.
            i = text.find(c, i + 1);
            if (i == npos) return npos;
        } else if (c == '>') {
            return i;
        } else if (c == '<') {
            return npos;
        }
    }
    return npos;
}

std::string_view NameAt(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && !IsSpace(text[end]) && text[end] != '/' && text[end] != '>') ++end;
    return text.substr(pos, end - pos);
}

// Checks that the end tag at pos closes the element of that name.
bool ClosesElement(std::string_view text, std::size_t pos, std::size_t close, std::string_view name) {
    std::size_t nameEnd = pos + 2 + name.size();
    if (!StartsAt(text, pos + 2, name)) return false;
    while (nameEnd < close && IsSpace(text[nameEnd])) ++nameEnd;
    // Only white space may stand between the name and '>'. For the name Task, "</Task >" closes
    // it, but "</Tasks>" does not, since the 's' stops the walk before close.
    return nameEnd == close;
}

// Scans the element whose start tag is at pos, its whole content included;
// with items given, the elements right inside it are listed on the way.
bool ScanElement(std::string_view text, std::size_t pos, ElementSpan& span, std::vector<ElementSpan>* items = nullptr) {
    span.begin = pos;
    span.name = NameAt(text, pos + 1);
    if (span.name.empty()) return false;
    const std::size_t tagEnd = EndOfTag(text, pos);
    if (tagEnd == npos) return false;
    span.contentBegin = tagEnd + 1;
    // An empty-element tag has no end tag to look for, so its content is an empty span right after
    // it.
    if (text[tagEnd - 1] == '/') {
        span.contentEnd = span.contentBegin;
        span.end = tagEnd + 1;
        return true;
    }
    // Counts the elements open inside this one. In <A><B><C/></B></A>, B raises it to 1, C leaves
    // it, </B> brings it back to 0, and the next end tag has to be A's.
    std::size_t depth = 0;
    for (std::size_t p = span.contentBegin;;) {
        p = text.find('<', p);
        if (p == npos || p + 1 >= text.size()) return false;
        const char next = text[p + 1];
        if (next == '!' || next == '?') {
            if (!SkipMarkup(text, p) || p == npos) return false;
            continue;
        }
        if (next == '/') {
            const std::size_t close = text.find('>', p);
            if (close == npos) return false;
            if (depth == 0) {
                if (!ClosesElement(text, p, close, span.name)) return false;
                span.contentEnd = p;
                span.end = close + 1;
                return true;
            }
            --depth;
            p = close + 1;
            continue;
        }
        if (items != nullptr && depth == 0) {
            ElementSpan item;
            // The inner call passes no list, so the recursion goes just one level down; deeper
            // elements are counted by depth.
            if (!ScanElement(text, p, item)) return false;
            items->push_back(item);
            p = item.end;
            continue;
        }
        const std::size_t close = EndOfTag(text, p);
        if (close == npos) return false;
        if (text[close - 1] != '/') ++depth;
        p = close + 1;
    }
}

}  // namespace

bool ScanRoot(std::string_view text, ElementSpan& root) {
    // A byte order mark is stepped over but still counts in the offsets.
    std::size_t pos = StartsAt(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size() || text[pos] != '<') return false;
        if (SkipMarkup(text, pos)) {
            if (pos == npos) return false;
            continue;
        }
        if (StartsAt(text, pos, "<!DOCTYPE")) {
            const std::size_t close = text.find('>', pos);
            // A '[' opens declarations that can contain '>' themselves, so the '>' found need not
            // be the end of the document type.
            if (close == npos || text.substr(pos, close - pos).find('[') != npos) return false;
            pos = close + 1;
            continue;
        }
        if (StartsAt(text, pos, "<!") || StartsAt(text, pos, "</")) return false;
        return ScanElement(text, pos, root);
    }
}

bool ScanChildren(std::string_view text, const ElementSpan& parent, std::vector<ElementSpan>& children,
                  const std::function<std::vector<ElementSpan>*(std::string_view name)>& itemsOf) {
    for (std::size_t p = parent.contentBegin; p < parent.contentEnd;) {
        p = text.find('<', p);
        if (p == npos || p >= parent.contentEnd) break;
        if (SkipMarkup(text, p)) {
            if (p == npos) return false;
            continue;
        }
        if (StartsAt(text, p, "<!") || StartsAt(text, p, "</")) return false;
        ElementSpan child;
        // The list is asked for by name before the child is scanned, and the pointer must stay
        // valid during the scan. Children given the same list add to it one after another.
        std::vector<ElementSpan>* items = itemsOf ? itemsOf(NameAt(text, p + 1)) : nullptr;
        // A child reaching past the parent's content means the nesting does not fit the parent's
        // span.
        if (!ScanElement(text, p, child, items) || child.end > parent.contentEnd) return false;
        children.push_back(child);
        p = child.end;
    }
    return true;
}

}  // namespace orlan::project::xml
