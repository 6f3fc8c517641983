// How the sample firm's invoices go out: the invoice template's texts, and
// one customer billed by e-mail to a group of its contacts.
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "SalesSections.h"
#include "orlan/sample/SampleFinance.h"

namespace orlan::sample {

void AddInvoiceDelivery(const SampleBuilder& builder) {
    const std::int32_t company = static_cast<std::int32_t>(kSampleCompanyID);
    data::Connection& connection = builder.connection;
    for (const auto& [text, sequence] : {std::pair{1, 1}, std::pair{2, 2}})
        InsertRow(connection, "DocumentTemplateUserDefinedTexts",
                  {"CompanyID", "ddutDocumentType", "ddutDocumentTemplateID", "ddutUDTID", "ddutPrintSequence",
                   "ddutPrintAsAttachment"},
                  {company, "001", 1, text, sequence, false});
    // The customer of the demo's first time-and-materials invoice.
    const std::string customer = SampleCustomerCode(builder.size.customers > 3 ? 3 : 0);
    constexpr std::int32_t kByEmail = 2, kGroup = 1;
    connection.Execute("UPDATE CUSTOMER SET InvoiceDeliveryMethod = ? WHERE CompanyID = ? AND \"Customer Code\" = ?",
                       {static_cast<std::int16_t>(kByEmail), company, customer});
    InsertRow(connection, "CustomerEmailRecipientGroups", {"CompanyID", "cergCustomerCode", "cergEmailRecipientGroupID"},
              {company, customer, kGroup});
    const std::tuple<std::int32_t, const char*, const char*, const char*> contacts[] = {
        {9001, "Accounts", "accounts@customer.example", "TO"}, {9002, "Manager", "manager@customer.example", "CC"}};
    for (const auto& [key, name, address, mark] : contacts) {
        InsertRow(connection, "CustomerContacts", {"CompanyID", "CustomerCode", "PeopleKey", "FirstName"},
                  {company, customer, key, name});
        connection.Execute("UPDATE CustomerContacts SET \"E-MailAddress\" = ? WHERE CompanyID = ? AND CustomerCode = ? "
                           "AND PeopleKey = ?",
                           {address, company, customer, key});
        InsertRow(connection, "SystemGroupEmailRecipientCustomerContacts",
                  {"CompanyID", "sgerGroupID", "sgerCustomerContactCustomerCode", "sgerCustomerContactPeopleKey",
                   "sgerEmailRecipientTOOrCC"},
                  {company, kGroup, customer, key, mark});
    }
}

}  // namespace orlan::sample
