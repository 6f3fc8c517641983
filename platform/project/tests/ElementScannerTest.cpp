/*
 * Checks that the scanner finds a document's root, the root's direct children and the items of
 * chosen sections, and that it gives up on text it cannot follow. Scan runs the two steps in
 * order, since ScanChildren works from the root span that ScanRoot fills in, and flattens the
 * spans into one line of text to compare.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xml/ElementScanner.h"

namespace orlan::project::xml {
namespace {

// The children of the root element as "name" or "name[item item]" for the
// sections whose items are listed; nullopt when the scan gives up.
std::optional<std::string> Scan(std::string_view text) {
    ElementSpan root;
    std::vector<ElementSpan> children;
    std::vector<ElementSpan> items;
    // A null pointer tells the scanner not to list a section's items. One vector serves the Tasks
    // section, so a case should hold at most one of these.
    const auto itemsOf = [&](std::string_view name) { return name == "Tasks" ? &items : nullptr; };
    if (!ScanRoot(text, root) || !ScanChildren(text, root, children, itemsOf)) return std::nullopt;
    std::string out(root.name);
    out += ":";
    for (const ElementSpan& child : children) {
        out += " " + std::string(child.name);
        if (child.name != "Tasks") continue;
        out += "[";
        for (const ElementSpan& item : items) out += std::string(item.name) + "=" + std::string(item.Text(text)) + ";";
        out += "]";
    }
    return out;
}

TEST(ElementScanner, FindsTheElementsPastEverythingThatIsNoElement) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> found;
    };
    // In the first case the tag-like text sits in attribute values, CDATA, comments and a
    // processing instruction, and the D elements are a level too deep, so A, B and C remain.
    const Case cases[] = {
        {"markup between and inside elements",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <Nothing> -->\n<!DOCTYPE Project>\n"
         "<Project a=\"x>y\" b='</Project>'> <A/><B>t<![CDATA[</B>]]>u</B><!-- <C> --><?pi <D> ?>"
         "<C k='>'><D/><D></D></C ></Project>",
         "Project: A B C"},
        {"items of a section", "<Project><Tasks><Task/><!-- x --><Task><UID>1</UID></Task></Tasks><Calendars/></Project>",
         "Project: Tasks[Task=<Task/>;Task=<Task><UID>1</UID></Task>;] Calendars"},
        {"an end tag of another element", "<Project><A></B></Project>", std::nullopt},
        {"an element never closed", "<Project><A><B/></Project>", std::nullopt},
        {"a comment never closed", "<Project><!-- <A/></Project>", std::nullopt},
        {"a tag never ended", "<Project><A b=\"1\"</Project>", std::nullopt},
        {"another encoding", "\xFF\xFE<\0P\0/\0>\0", std::nullopt},
        {"declarations in the document type", "<!DOCTYPE Project [<!ENTITY e \"x\">]><Project/>", std::nullopt},
        {"text before the root", "plan <Project/>", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The UTF-16 text holds zero bytes, and length() stops at the first one after 3 bytes.
        // Adding 7 gives its full 10 bytes; the other texts hold no zero byte.
        EXPECT_EQ(Scan(std::string_view(c.text, std::char_traits<char>::length(c.text) + (c.text[0] == '\xFF' ? 7 : 0))),
                  c.found);
    }
}

}  // namespace
}  // namespace orlan::project::xml
