#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modErrorHandler.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace PrintLayouts::modDocumentNumber {

bool ReadDocumentTextReplacements(const std::string& objectID, const std::string& fieldID, TextReplacement& out) {
    const orlan::data::Statement sql{"SELECT * FROM DocumentTextReplacements "
                                     "WHERE DocumentTextReplacements.CompanyID = ? "
                                     "AND DocumentTextReplacements.dotrDocumentObjectID= ? "
                                     "AND DocumentTextReplacements.dotrDocumentFieldID= ?;",
                                     {Env().vlngCompanyID, objectID, fieldID}};
    try {
        modDataAccessHandler::ScopedRecordset rs;
        rs.OpenReadOnly(sql);
        if (!rs.HasRow() || rs->RecordCount() == 0) return false;
        // Converted directly: a Null column is a failure, reported.
        out.text = orlan::CStr(rs->Fields("dotrDocumentText").Value());
        out.alignment = orlan::CDbl(rs->Fields("dotrFieldAlignData").Value());
        out.fontName = orlan::CStr(rs->Fields("dotrFieldFontName").Value());
        out.fontSize = orlan::CDbl(rs->Fields("dotrFieldFontSize").Value());
        out.fontWeight = orlan::CDbl(rs->Fields("dotrFieldFontWeight").Value());
        out.italic = orlan::CBool(rs->Fields("dotrFieldItalic").Value());
        out.underline = orlan::CBool(rs->Fields("dotrFieldUnderline").Value());
        out.hide = orlan::CBool(rs->Fields("dotrHideField").Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(messages::kDocumentNumberCode) + "-003",
                                       messages::kTextReplacementsError, orlan::data::ShownStatement(sql));
        return false;
    }
}

}  // namespace PrintLayouts::modDocumentNumber
