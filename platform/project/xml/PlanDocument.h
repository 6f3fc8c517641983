#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "xml/ElementScanner.h"
#include "xml/FieldReader.h"

namespace orlan::project::xml {

// A plan document as the reader walks it. Its text is made plain UTF-8 (a
// document in another encoding or with declarations is parsed once and
// printed again), the children of <Project> are found without parsing, the
// header -- everything but the lists -- is parsed as one small tree, and
// each item of a list (each <Task> of <Tasks>, each <Calendar> of
// <Calendars>, ...) is parsed on its own when its turn comes, so that a
// large plan never stands in memory as one tree.
class PlanDocument {
public:
    // The text is the document as given; it is made plain where it stands.
    PlanDocument(std::string& text, FieldReader& reader);

    static bool IsList(std::string_view name);

    pugi::xml_node Project() const { return header_.child("Project"); }
    const ElementSpan& Root() const { return root_; }
    const std::vector<ElementSpan>& Children() const { return children_; }
    // The items of a list, in document order; none when the document has no such list.
    const std::vector<ElementSpan>& Items(std::string_view list) const;
    // The list's own element, if the document has one.
    const ElementSpan* List(std::string_view list) const;

    // Parses an item on its own and makes it the reader's place.
    pugi::xml_node Parse(const ElementSpan& item, pugi::xml_document& into) const;

    // Element texts are kept in their elements: half the nodes.
    static constexpr unsigned kParse = pugi::parse_default | pugi::parse_embed_pcdata;
    // A piece of the document: a declaration ("<?xml ...?>") in it is refused,
    // as one stands only at a document's start.
    static constexpr unsigned kPieceParse = kParse | pugi::parse_fragment | pugi::parse_declaration;

private:
    bool Scan();
    // What the pieces leave out (the prolog, the tags of the root and its
    // lists and what stands between their elements) is written back as it
    // stands: it is parsed once on its own, to be sure it is XML.
    void CheckSkeleton() const;
    void MakePlain();
    void Check(const pugi::xml_parse_result& parsed, std::size_t offset) const;
    [[noreturn]] void Refuse(const std::string& fault, std::size_t at) const;

    std::string& text_;
    FieldReader& reader_;
    ElementSpan root_;
    std::vector<ElementSpan> children_;
    std::map<std::string, std::vector<ElementSpan>, std::less<>> lists_;
    pugi::xml_document header_;
};

}  // namespace orlan::project::xml
