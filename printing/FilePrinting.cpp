#include "FilePrinting.h"

#include "OrlanShared/CallerContext.h"
#include "PrintLayouts/messages.h"
#include "PrintedStamps.h"
#include "orlan/files/ReplacingFile.h"
#include "orlan/value/RuntimeError.h"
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

bool PrintIntoFile(const std::filesystem::path& file, const PrintToFile& print) {
    const orlan::files::FileFailure failure{orlan::err::PathFileAccessError, messages::kServiceCode,
                                            "The file " + file.string() + " cannot be written"};
    orlan::files::ReplacingFile written(file, failure, messages::kPdfExtension);
    written.CloseForOtherWriter();
    // Held past the output call's own: the invoices are stamped printed with the file taking its place.
    HeldStamps stamps;
    if (!print(written.TemporaryPath().parent_path().string(), written.TemporaryPath().filename().string())) return false;
    stamps.WriteWithTheDocument([&] { written.Commit(); }, "The file " + file.string());
    return true;
}

}  // namespace PrintLayouts
