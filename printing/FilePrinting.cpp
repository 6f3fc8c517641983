#include "FilePrinting.h"

#include "OrlanShared/CallerContext.h"
#include "orlan/value/Variant.h"

namespace PrintLayouts {

void SetUpFilePrinting(Application& app, const std::string& systemUserID, long pid, long companyID) {
    app.SetupEnvironment_General(systemUserID, pid, "", OrlanShared::kSqlServer, "", "", "", 0, "", "");
    Application::Formats formats;
    formats.strOrlanDateEntryFormat = "dd/mm/yyyy";
    formats.strOrlanCurrencyFormat = "$#,##0.00";
    formats.strOrlanCurrencyFormatWholeDollar = "$#,##0";
    app.SetupEnvironment_Formats(formats);
    app.SetupEnvironment_CompanyDetails(companyID, "", "", "", "", "", orlan::Variant(""));
}

std::filesystem::path PdfFileWritten(const std::filesystem::path& file) {
    return file.extension() == ".PDF" ? file : std::filesystem::path(file.string() + ".PDF");
}

}  // namespace PrintLayouts
