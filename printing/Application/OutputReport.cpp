#include <optional>

#include "PrintLayouts/Application.h"
#include "PrintLayouts/Layouts.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/frmViewer.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modReport.h"
#include "PrintedStamps.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/report/Exports.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

constexpr long kGeneralFailure = -2147467259;

void Trace(const std::string& step, const std::string& reportName) {
    State().gstrProgramTrace = step;
    modDatabase::WriteProgramTrace("pOutputReport, " + step + ":-" + reportName);
}

// Opens the component connection for the text; an open one made from
// another text is closed first.
void ConnectFor(const std::string& connectionText) {
    ModuleState& state = State();
    const auto& connection = state.component.connection;
    if (connection && connection->IsOpen() && state.requestedConnectionText != connectionText)
        modADODataAccessHandler::CloseDatabase();
    std::string text = connectionText;
    const bool wasOpen = connection && connection->IsOpen();
    if (modADODataAccessHandler::OpenDatabase(text) && !wasOpen) state.requestedConnectionText = connectionText;
}

}  // namespace

bool Application::pOutputReport(enmReportMode ermReportMode, const std::string& vstrDatabaseConnection,
                                 const std::string& vstrReportName, const std::string& vstrParentObjectID,
                                 bool& rbolNoDataReturned, const std::string& vstrOutputPath,
                                 const std::string& vstrOutputFilename, const void*) {
    ModuleState& state = State();
    const long failuresBefore = state.failuresTold;
    rbolNoDataReturned = false;
    Trace("Assigning global variables.", vstrReportName);
    state.gbolNoDataReturned = false;
    state.gstrParentObjectID = vstrParentObjectID;
    state.gstrReportErrorPoint.clear();

    ConnectFor(vstrDatabaseConnection);
    modCompanyProcessing::pSetCompanyDetails(state.env.vlngCompanyID);

    std::unique_ptr<orlan::report::ActiveReport> layout;
    try {
        if (!Layouts::IsSupportedName(vstrReportName)) {
            Trace("Unsupported reportname:- " + vstrReportName, vstrReportName);
            return false;
        }
        Trace("Creating " + vstrReportName + ".", vstrReportName);
        layout = Layouts::Create(vstrReportName);
        if (!layout) orlan::Raise(429, "The layout " + vstrReportName + " cannot be created.");

        // A document put out on paper or into a file stamps its invoices
        // printed once it is out; a preview as it lays them out.
        std::optional<HeldStamps> stamps;
        if (ermReportMode != ermPreview) stamps.emplace();
        // A file is written as the run lays its pages out, each page let go
        // of once it is in the file; the file takes its place at the end.
        std::optional<orlan::report::PdfWriter> file;
        if (ermReportMode == ermPrintToFile) file.emplace(BuildOutputFilename(vstrOutputPath, vstrOutputFilename));
        const bool completed = file ? layout->Run(*file) : layout->Run();
        rbolNoDataReturned = state.gbolNoDataReturned;
        Trace("After report run.", vstrReportName);
        if (!state.gstrReportErrorPoint.empty() || state.gbolNoDataReturned) return false;
        // Nobody sees a file's pages before they go on: a document whose data
        // could not all be read (a missing customer, a failed look-up) is not
        // written at all, rather than written with blanks and noughts.
        if (ermReportMode == ermPrintToFile && state.failuresTold != failuresBefore) return false;
        if (!completed || !layout->Pages()) orlan::Raise(kGeneralFailure, "The report run gave no pages.");

        switch (ermReportMode) {
            case ermPreview:
                Trace("Before LoadForm.", vstrReportName);
                if (!state.gfrmViewer) state.gfrmViewer = std::make_shared<frmViewer>();
                return state.gfrmViewer->LoadForm(vstrReportName, *layout->Pages());
            case ermPrint:
                Trace("Before PrintReport.", vstrReportName);
                // Not printed (its dialog cancelled): nothing is stamped, as before.
                if (!layout->PrintReport(true)) return true;
                return stamps->WriteAfterTheDocument();
            case ermPrintToFile:
                Trace("Before PrintToFile.", vstrReportName);
                if (!modReport::FinishPdf(*file)) return false;
                return stamps->WriteAfterTheDocument();
            default:
                return false;
        }
    } catch (...) {
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = std::string(messages::kServiceCode) + "-006";
        modErrorHandler::Report(point,
                                point + messages::kShowingReportError + err.Description + orlan::vbCrLf +
                                    messages::kProgramTraceLabel + state.gstrProgramTrace + orlan::vbCrLf +
                                    err.Description,
                                err, std::string(messages::kServiceDetail));
        return false;
    }
}

std::string Application::BuildOutputFilename(const std::string& path, const std::string& fileName) {
    std::string name = path;
    if (name.empty() || name.back() != '/') name += "/";
    name += fileName.empty() ? std::string(messages::kDefaultOutputName) : fileName;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, messages::kPdfExtension) != 0) name += messages::kPdfExtension;
    return name;
}

}  // namespace PrintLayouts
