#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orlan::testkit {

// Documents the system writes for other programs (plan files and the like),
// compared as documents rather than as text.

// The canonical form of a document: one line per element, attribute,
// text, comment and processing instruction in document order, attributes by
// name, the white space between elements left out. Two documents that mean
// the same have the same canonical form. A document that does not parse
// gives a line saying so.
std::string CanonicalXml(std::string_view document);

// Where two documents differ, as paths of elements: "Tasks/Task[3]/Notes:
// 'a' -> 'b'", "+Tasks/Task[9]" for an element that came, "-..." for one
// that went. The children of an element are paired by name and by the
// first of their children that names them (UID, FieldID, Number, DayType,
// PredecessorUID; a time-phased record by its type and start), else by
// their place among the children of that name.
std::vector<std::string> XmlDifferences(std::string_view before, std::string_view after);

std::string FileText(const std::filesystem::path& file);

}  // namespace orlan::testkit
