// An invoice's own copy of its template's user-defined texts, so that later
// changes to the template leave the invoice as it was made.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;

bool Generation::CreateInvoiceUserDefinedTexts(double dblInvoiceNumber) {
    Component& component = ThisComponent();
    try {
        mstatement = {"SELECT DocumentNumberUserDefinedTexts.* FROM DocumentNumberUserDefinedTexts WHERE 1 = 0", {}};
        support::ScopedRecordset insert(component);
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            insert.Ptr());
        mstatement =
            "SELECT DocumentTemplateUserDefinedTexts.* FROM DocumentTemplateUserDefinedTexts WHERE " +
            support::CompanyCondition("CompanyID") +
            " AND ddutDocumentType = '001' AND ddutDocumentTemplateID = " + support::Bound(mintInvoiceTemplateID);
        support::ScopedRecordset texts(component);
        texts.OpenReadOnly(mstatement);
        orlan::data::Recordset& row = *insert;
        for (orlan::data::Recordset& text = *texts; !text.IsEOF(); text.MoveNext()) {
            row.AddNew();
            row["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
            row["dnutDocumentNumber"] = InvoiceNumberText(dblInvoiceNumber);
            row["dnutDocumentType"] = std::string("001");
            row["dnutDocumentSubType"] = text["ddutDocumentSubType"].Value();
            row["dnutUDTID"] = text["ddutUDTID"].Value();
            row["dnutPrintSequence"] = text["ddutPrintSequence"].Value();
            row["dnutPrintAsAttachment"] = text["ddutPrintAsAttachment"].Value();
            row.Update();
        }
        return true;
    } catch (...) {
        ReportFailure("-023", messages::kErrorUpdatingUserDefinedText);
        return false;
    }
}

}  // namespace BillingEngine::proforma
