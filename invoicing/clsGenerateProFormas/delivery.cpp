// How an invoice is delivered: the method and message template of the most
// specific level that names one (order, service project, customer), and, for
// the e-mail methods, that level's recipient groups and their addresses.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::BoundDay;
using support::Statement;

namespace {

// One level of delivery options: where its method and template stand, and its recipient groups.
struct DeliveryLevel {
    // The find pair is the step and text reported when reading this level's options fails; the
    // copy pair further down is the one reported when copying its recipient groups fails.
    const char* findStep;
    const char* findText;
    const char* optionsSQL;  // the code is appended
    // This name and templateColumn are looked up in the recordset that optionsSQL opens, so both
    // must match columns in its SELECT list.
    const char* methodColumn;
    const char* templateColumn;
    const char* copyStep;
    const char* copyText;
    const char* groupsTable;
    const char* codeColumn;
    const char* groupColumn;
    bool byCompany;  // customer codes are per company
};

// The index is the level: 0 order, 1 service project, 2 customer. GenerateInvoiceDeliveryOptions
// fills its codes in the same order and walks them from 0 up, so the order of the entries sets
// which level wins.
constexpr DeliveryLevel kLevels[] = {
    {"-FDO1", messages::kFindDeliveryByOrder,
     "SELECT pbteInvoiceDeliveryMethod, pbteInvoiceMessageTemplateID FROM QuoteBillingTerms WHERE pbteQuoteNumber = ",
     "pbteInvoiceDeliveryMethod", "pbteInvoiceMessageTemplateID", "-IDO2", messages::kErrorDeliveryByOrder,
     "QuoteEmailRecipientGroups", "qergQuoteNumber", "qergEmailRecipientGroupID", false},
    {"-FDO2", messages::kFindDeliveryByProject,
     "SELECT InvoiceDeliveryMethod, InvoiceMessageTemplateID FROM PROJECT WHERE \"Project Code\" = ",
     "InvoiceDeliveryMethod", "InvoiceMessageTemplateID", "-IDO3", messages::kErrorDeliveryByProject,
     "ProjectEmailRecipientGroups", "pergProjectCode", "pergEmailRecipientGroupID", false},
    {"-FDO3", messages::kFindDeliveryByCustomer,
     "SELECT InvoiceDeliveryMethod, InvoiceMessageTemplateID FROM CUSTOMER WHERE \"Customer Code\" = ",
     "InvoiceDeliveryMethod", "InvoiceMessageTemplateID", "-IDO4", messages::kErrorDeliveryByCustomer,
     "CustomerEmailRecipientGroups", "cergCustomerCode", "cergEmailRecipientGroupID", true},
};

// With any other method, no recipient rows are written for the invoice.
bool CarriesRecipients(std::int16_t method) { return method == 2 || method == 3; }

}  // namespace

// Returns true when the logon has no header row for the sequence number or when no level names a
// method; the invoice header is then left as it stands. False means that reading the work header,
// updating the invoice or copying the recipients failed.
bool Generation::GenerateInvoiceDeliveryOptions(std::int32_t intSequenceNumber, double dblInvoiceNumber) {
    Component& component = ThisComponent();
    // Indexed like kLevels; a code left empty means that level is skipped.
    std::string codes[3];
    try {
        mstatement =
            "SELECT wighReference, wighServiceProjectCode, wighCustomerCode FROM wkInvoiceGenerateHeader WHERE " +
            support::LogonCondition("wigh") + " AND wighSequenceNumber = " + support::Bound(intSequenceNumber);
        support::ScopedRecordset header(component);
        header.OpenReadOnly(mstatement);
        if (header.Empty()) return true;
        const Variant& reference = header->Fields("wighReference").Value();
        // A reference equal to kMultiple is not used as an order number, so the search then starts
        // at the service project.
        if (!modStringHandler::IsNullOrEmpty(reference) && orlan::CStr(reference) != kMultiple)
            codes[0] = orlan::CStr(reference);
        for (const auto& [index, column] : {std::pair{1, "wighServiceProjectCode"}, std::pair{2, "wighCustomerCode"}})
            if (!modStringHandler::IsNullOrEmpty(header->Fields(column).Value()))
                codes[index] = orlan::CStr(header->Fields(column).Value());
    } catch (...) {
        // ReportFailure takes no exception and reports the current one, so it has to be called
        // inside the catch block.
        ReportFailure("-IDO1", messages::kErrorDeliveryOptions);
        return false;
    }
    // The first level with a method settles everything, and the levels are never mixed. If the
    // order has method 0 and the project has method 2 with template 5, the invoice gets 2 and 5
    // and the project's groups, and the customer is not read.
    for (int level = 0; level < 3; ++level) {
        if (codes[level].empty()) continue;
        std::int16_t method = 0, messageTemplate = 0;
        if (!FindDeliveryOptions(level, codes[level], method, messageTemplate)) continue;
        if (!UpdateInvoiceHeaderDelivery(dblInvoiceNumber, method, messageTemplate)) return false;
        // Recipients are copied only once the header update has succeeded, and from the same level
        // that gave the method.
        return !CarriesRecipients(method) || CreateEmailRecipients(level, codes[level], dblInvoiceNumber);
    }
    return true;
}

// Returns false for a missing row, for a method of 0 and for a read error, which is reported here;
// in each case the caller goes on to the next level.
bool Generation::FindDeliveryOptions(int level, const std::string& code, std::int16_t& method,
                                     std::int16_t& messageTemplate) {
    const DeliveryLevel& at = kLevels[level];
    method = messageTemplate = 0;
    try {
        mstatement = at.optionsSQL + Bound(code);
        if (at.byCompany) mstatement += " AND " + support::CompanyCondition("CompanyID");
        support::ScopedRecordset options(ThisComponent());
        options.OpenReadOnly(mstatement);
        if (options.Empty()) return false;
        const std::int16_t found = modStringHandler::NzInteger(options->Fields(at.methodColumn).Value());
        // A template without a method does not count: the level is passed over and its template is
        // not used.
        if (found == 0) return false;
        method = found;
        messageTemplate = modStringHandler::NzInteger(options->Fields(at.templateColumn).Value());
        return true;
    } catch (...) {
        ReportFailure(at.findStep, at.findText);
        return false;
    }
}

// Works in two steps: copies the level's groups to the invoice, then expands the invoice's groups
// into addresses.
bool Generation::CreateEmailRecipients(int level, const std::string& code, double dblInvoiceNumber) {
    const DeliveryLevel& at = kLevels[level];
    Component& component = ThisComponent();
    const Variant company = component.vlngCompanyID;
    const Variant invoiceNumber = InvoiceNumberText(dblInvoiceNumber);
    try {
        // Company and invoice number are selected as constants beside each group of the level, so
        // three groups give three rows. The parameters are positional: those two come first, then
        // the code for the WHERE clause.
        mstatement = Statement{std::string("INSERT INTO InvoiceEmailRecipientGroups (CompanyID, iergInvoiceNumber, "
                                           "iergEmailRecipientGroupID) SELECT ") +
                                   support::kWholeNumberValue + ", " + support::kTextValue + ", " + at.groupColumn +
                                   " FROM " + at.groupsTable + " WHERE " + at.codeColumn + " = ?",
                               {company, invoiceNumber, code}};
        if (at.byCompany) mstatement += " AND " + support::CompanyCondition("CompanyID");
        component.connection->Execute(mstatement.sql, mstatement.parameters);
        // Reads the group rows that the insert above has just written, so the two must run in this
        // order. DISTINCT keeps a contact found in two groups from being listed twice; if it is TO
        // in one and CC in the other, both rows stay. A group without matching contacts adds no
        // address.
        mstatement =
            "INSERT INTO InvoiceEmailRecipientAddresses (CompanyID, ieraInvoiceNumber, ieraEmailRecipientTOOrCC, "
            "ieraEmailAddress) SELECT DISTINCT InvoiceEmailRecipientGroups.CompanyID, iergInvoiceNumber, "
            "sgerEmailRecipientTOOrCC, CustomerContacts.\"E-MailAddress\" FROM (InvoiceEmailRecipientGroups "
            "INNER JOIN SystemGroupEmailRecipientCustomerContacts ON sgerGroupID = iergEmailRecipientGroupID AND "
            "SystemGroupEmailRecipientCustomerContacts.CompanyID = InvoiceEmailRecipientGroups.CompanyID) "
            "INNER JOIN CustomerContacts ON CustomerContacts.PeopleKey = sgerCustomerContactPeopleKey AND "
            "CustomerContacts.CustomerCode = sgerCustomerContactCustomerCode AND CustomerContacts.CompanyID = "
            "InvoiceEmailRecipientGroups.CompanyID WHERE iergInvoiceNumber = " +
            Bound(invoiceNumber) + " AND InvoiceEmailRecipientGroups.CompanyID = " + Bound(company);
        component.connection->Execute(mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportFailure(at.copyStep, at.copyText);
        return false;
    }
}

bool Generation::UpdateInvoiceHeaderDelivery(double dblInvoiceNumber, std::int16_t method,
                                             std::int16_t messageTemplate) {
    Component& component = ThisComponent();
    try {
        // Template 0 means none and is stored as NULL: method 1 with template 0 sets the method to
        // 1 and clears any template the invoice had.
        mstatement = "UPDATE InvoiceHeader SET InvoiceDeliveryMethod = " + support::Bound(method) +
                     ", InvoiceMessageTemplateID = " +
                     (messageTemplate == 0 ? Statement{"NULL", {}} : support::Bound(messageTemplate)) + " WHERE " +
                     InvoiceCondition("InvoiceNumber", dblInvoiceNumber, "CompanyID");
        component.connection->Execute(mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportFailure("-UIH1", messages::kErrorUpdatingHeaderDelivery);
        return false;
    }
}

}  // namespace BillingEngine::proforma
