#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace orlan::project::xml {

// Where an element lies in a document's text, found without parsing it: the
// whole element, and its content between the start and end tags.
struct ElementSpan {
    std::string_view name;
    std::size_t begin = 0;         // the '<' of its start tag
    std::size_t end = 0;           // just past its end tag
    std::size_t contentBegin = 0;
    std::size_t contentEnd = 0;
    std::string_view Text(std::string_view document) const { return document.substr(begin, end - begin); }
};

// The root element of a UTF-8 document; false for anything the scan does not
// follow (another encoding, a document type with declarations, bad nesting),
// which is then left to the parser.
bool ScanRoot(std::string_view text, ElementSpan& root);
// The elements right inside an element's content, in order; text, comments,
// character data and processing instructions between them are passed over.
// For a child that itemsOf names a list for, the child's own children go
// into that list on the same pass.
bool ScanChildren(std::string_view text, const ElementSpan& parent, std::vector<ElementSpan>& children,
                  const std::function<std::vector<ElementSpan>*(std::string_view name)>& itemsOf = nullptr);

}  // namespace orlan::project::xml
