#pragma once

#include <cstdint>
#include <string>

#include "orlan/data/Statement.h"

namespace PrintLayouts {

namespace modCompanyProcessing {

// Refreshes the company's names and currency values from its row; with no
// row they keep what the front-end gave. True when the row was found.
bool pSetCompanyDetails(std::int32_t companyID);
// The logo file and company name; the logo empty and the name the current
// company's when there is no row.
bool GetCompanyInvoiceLogoDetails(std::int32_t companyID, std::string& rstrLogoFileName, std::string& rstrCompanyName);
bool GetGSTText(std::int32_t companyID, std::string& rstrGSTText);

}  // namespace modCompanyProcessing

namespace modMainMenu {

// The [Main Menu] object id the user's criteria for the layout are kept
// under: "ALL OBJECTS" when the layout has none; never reports.
std::string GetMainMenuObjectID(const std::string& objectName);
// The conditions (no WHERE, one leading blank) that select the user's
// [Main Menu] row of the object in the current company, with their values.
orlan::data::Statement MainMenuWhere(const std::string& objectID);
// The same as one text, its values written in as literals.
std::string BuildMainMenuWhere(const std::string& objectID);

}  // namespace modMainMenu

namespace modDocumentNumber {

struct TextReplacement {
    std::string text;
    double alignment = 0;
    std::string fontName;
    double fontSize = 0;
    double fontWeight = 0;
    bool italic = false;
    bool underline = false;
    bool hide = false;
};

// The current company's replacement of one document field; the out value
// is set only when a row is found (a failing column reports and leaves the
// values read before it).
bool ReadDocumentTextReplacements(const std::string& objectID, const std::string& fieldID, TextReplacement& out);

}  // namespace modDocumentNumber

namespace modDatabase {
// The trace hook: records nothing.
inline void WriteProgramTrace(const std::string&) {}
}  // namespace modDatabase

}  // namespace PrintLayouts
