#include "PrintLayouts/modLoadFormReport.h"

#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modControlPanel.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modErrorHandler.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace PrintLayouts::modLoadFormReport {
namespace {

constexpr const char* kCode = "ARRMD007";

// The object's row while a layout loads, one per thread.
orlan::data::RecordsetPtr& ObjectControl() {
    thread_local orlan::data::RecordsetPtr recordset;
    return recordset;
}

std::string Point(const char* step) { return std::string(kCode) + step; }

}  // namespace

void InvoiceReportLoad(const std::string& objectID, orlan::report::ActiveReport& layout) {
    try {
        OpenObjectControl(objectID);
        SetCaption("");
        SetupReportFieldProperties(layout);
        CloseObjectControl();
    } catch (...) {
        CloseObjectControl();
        modError::ReportCurrent(Point("-003"), ":- Error in InvoiceReportLoad.");
    }
}

void SubReportLoad(const std::string&, orlan::report::ActiveReport& subReport) {
    try {
        modControlPanel::SetControlFormats(subReport);
    } catch (...) {
        modError::ReportCurrent(Point("-002"), ":- Error in SubReportLoad.");
    }
}

void SetCaption(const std::string& text) {
    const std::string& title = Env().strAppTitleBar;
    State().gstrViewerCaption = title + " - [" + text + "]";
    const orlan::data::RecordsetPtr& row = ObjectControl();
    if (row && row->State() == orlan::data::adStateOpen && !row->IsEOF()) {
        const orlan::Variant caption = row->Fields("ObjectCaption").Value();
        if (!caption.IsNull()) State().gstrViewerCaption = title + " - [" + orlan::CStr(caption) + "]";
    }
}

void SetupReportFieldProperties(orlan::report::ActiveReport& layout) {
    try {
        modControlPanel::SetControlFormats(layout);
    } catch (...) {
        modError::ReportCurrent(Point("-005"), ":- Error in SetupReportFieldProperties.");
    }
}

void OpenObjectControl(const std::string& objectID) {
    const orlan::data::Statement sql{"SELECT ObjectControl.* FROM ObjectControl WHERE ObjectControl.ObjectID = ?;",
                                     {objectID}};
    try {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(sql, ObjectControl());
    } catch (...) {
        modErrorHandler::ReportCurrent(Point("-006"), ":- Error Opening Recordset.", orlan::data::ShownStatement(sql));
    }
}

void CloseObjectControl() { modDataAccessHandler::CloseRecordset(ObjectControl()); }

}  // namespace PrintLayouts::modLoadFormReport
