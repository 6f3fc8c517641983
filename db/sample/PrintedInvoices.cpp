// How the sample firm's invoices print: the biller whose letterhead they
// carry, with its logo, the print options, the printed titles of the invoice
// types, the customers' invoice formats, the invoice texts and a caption the
// firm words its own way.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "SampleBuilder.h"
#include "SampleRows.h"
#include "SalesSections.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/files/ReplacingFile.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::sample {
namespace {

// A small two-colour picture, 96 by 48 pixels.
constexpr unsigned char kSampleLogoPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x60, 0x00, 0x00, 0x00, 0x30, 0x08, 0x02, 0x00, 0x00, 0x00, 0x61, 0x74, 0xe8,
    0x98, 0x00, 0x00, 0x00, 0x6d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xd9, 0x41, 0x11, 0x00,
    0x20, 0x08, 0x45, 0x41, 0x9a, 0xd8, 0xc8, 0x3e, 0xa6, 0xd7, 0x06, 0xde, 0x3f, 0xec, 0x1b, 0x12,
    0xec, 0x85, 0x61, 0xa8, 0xab, 0x6f, 0x85, 0x00, 0x10, 0x20, 0x40, 0x80, 0xa2, 0x80, 0xd6, 0x3e,
    0x63, 0x07, 0x10, 0x20, 0x40, 0x80, 0x00, 0xf5, 0x03, 0xea, 0xba, 0xc2, 0x01, 0x01, 0x02, 0x04,
    0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x28, 0x0b, 0xa8, 0xc7, 0x21, 0x0a, 0x08,
    0x10, 0x20, 0x40, 0x80, 0x66, 0x02, 0x59, 0xf3, 0x80, 0x00, 0x01, 0x02, 0x04, 0x28, 0x05, 0xc8,
    0xe3, 0x10, 0x10, 0x20, 0x40, 0x80, 0x00, 0xa5, 0x00, 0x09, 0x10, 0x20, 0x40, 0x80, 0x00, 0x85,
    0xf4, 0x00, 0xd6, 0x53, 0x47, 0x91, 0x7d, 0x2c, 0xca, 0x31, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
    0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// In the folder the builder is given; else beside the database file of a
// SQLite database named by its path; else none.
std::optional<std::filesystem::path> SampleLogoFile(const SampleBuilder& builder) {
    constexpr const char* kName = "orlan-sample-logo.png";
    if (!builder.filesFolder.empty()) return std::filesystem::absolute(builder.filesFolder) / kName;
    if (const std::optional<std::filesystem::path> file = data::SqliteFileOf(builder.connection.ConnectionString()))
        return std::filesystem::absolute(*file).parent_path() / kName;
    return std::nullopt;
}

// Written whole: a document being printed from another sample database at
// the same moment reads a whole picture.
void WriteSampleLogo(const std::filesystem::path& file) {
    files::WriteWholeFile(file,
                          std::string_view(reinterpret_cast<const char*>(kSampleLogoPng), sizeof kSampleLogoPng),
                          {err::PathFileAccessError, kDefaultErrorSource, "The sample logo " + file.string() + " cannot be written"});
}

}  // namespace

void AddPrintedInvoiceSettings(const SampleBuilder& builder) {
    const std::int32_t company = static_cast<std::int32_t>(kSampleCompanyID);
    data::Connection& connection = builder.connection;
    const std::optional<std::filesystem::path> logo = SampleLogoFile(builder);
    if (logo) WriteSampleLogo(*logo);
    const Variant logoName = logo ? Variant(logo->string()) : Variant::Null();
    InsertRow(connection, "BillerDetails",
              Fields{{"bildUniqueBillerID", 1},
                     {"CompanyID", company},
                     {"bildBillerName", "Orlan Sample Consulting Pty Ltd"},
                     {"bildBillerACNPrefixText", "ACN"},
                     {"bildBillerACN", "098 765 432"},
                     {"bildBillerGSTRegistrationPrefixText", "ABN"},
                     {"bildBillerGSTRegistration", "51 098 765 432"},
                     {"bildBillerPhoneNumber", "+61 2 9000 1234"},
                     {"bildBillerFaxNumber", "+61 2 9000 1235"},
                     {"bildCompanyWebAddress", "www.orlan-sample.example"},
                     {"bildBillerStreet", "Level 4, 12 Harbour Street"},
                     {"bildBillerStateProvince", "Sydney NSW"},
                     {"bildBillerPostcode", "2000"},
                     {"bildBillerPostalStreet", "PO Box 4400"},
                     {"bildBillerPostalStateProvince", "Sydney NSW"},
                     {"bildBillerPostalPostcode", "2001"},
                     {"bildInvoiceLogoFileName", logoName},
                     {"bildCustomerQuoteOrderLogoFileName", logoName}});
    connection.Execute("UPDATE Company SET GSTText = 'GST' WHERE CompanyID = ?", {company});
    connection.Execute("UPDATE CUSTOMER SET BillerDetailsID = 1, InvoiceFormatID = 1 WHERE CompanyID = ?", {company});
    // Every other customer wants the tax broken out below the items.
    for (int index = 1; index < builder.size.customers; index += 2)
        connection.Execute("UPDATE CUSTOMER SET InvoiceFormatID = 2 WHERE CompanyID = ? AND \"Customer Code\" = ?",
                           {company, SampleCustomerCode(index)});
    connection.Execute("UPDATE SalesOrlanParameters SET saapIsInvoicePrintAdditionalSpaceLineBetweenDetailLines = 0, "
                       "saapInvoiceWFAdjustTop = 0, saapInvoiceWFAdjustLeft = 0, "
                       "saapPortraitInvoiceBillerAddressOption = 1 WHERE CompanyID = ? AND saapUniqueID = 1",
                       {company});
    connection.Execute("UPDATE InvoiceTypes SET PrintedDescription = 'Tax Invoice', "
                       "ProFormaPrintedDescription = 'Pro Forma Invoice' WHERE InvoiceType = 'INV'");
    connection.Execute("UPDATE InvoiceTypes SET PrintedDescription = 'Adjustment Note', "
                       "ProFormaPrintedDescription = 'Pro Forma Adjustment Note' WHERE InvoiceType = 'CRN'");
    const std::pair<std::int32_t, const char*> texts[] = {
        {1, "Please pay within 30 days by direct deposit to BSB 062-000, account 1234 5678, quoting the invoice "
            "number."},
        {2, "Terms of trade\r\nOur services are provided on the terms agreed in the order. Amounts not paid by the "
            "due date may attract interest at the rate the order states."}};
    for (const auto& [id, text] : texts)
        InsertRow(connection, "DocumentUserDefinedTexts",
                  {"CompanyID", "dudtUDTDocumentType", "dudtUDTID", "dudtUDTDescription", "dudtUDTText"},
                  {company, "001", id, id == 1 ? "Payment details" : "Terms of trade", text});
    // The invoice template's second text prints as an attachment.
    connection.Execute("UPDATE DocumentTemplateUserDefinedTexts SET ddutPrintAsAttachment = 1 "
                       "WHERE CompanyID = ? AND ddutDocumentType = '001' AND ddutUDTID = 2",
                       {company});
    InsertRow(connection, "DocumentTextReplacements",
              {"CompanyID", "dotrDocumentObjectID", "dotrDocumentFieldID", "dotrDocumentText", "dotrFieldAlignData",
               "dotrFieldFontName", "dotrFieldFontSize", "dotrFieldFontWeight", "dotrFieldItalic",
               "dotrFieldUnderline", "dotrHideField"},
              {company, "PRJRP064", "lblQuoteDescription", "Quotation", 3.0, "Arial", 14.5, 700.0, false, false,
               false});
}

}  // namespace orlan::sample
