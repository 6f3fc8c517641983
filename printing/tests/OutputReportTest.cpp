/*
 * Runs Application::pOutputReport from call to result with a small layout of its own, and checks
 * what reaches the viewer, the spool folder, the export files and the error log. The fixture
 * registers TestLayout under a supported report name, and Use swaps in another behaviour between
 * calls. Output passes the test database's connection text and the noData member, which the call
 * fills in. Scripted viewers, dialogs and answers act while the call is running, so a test queues
 * them before it calls Output.
 */
#include <filesystem>

#include "PrintFixture.h"
#include "PrintLayouts/Layouts.h"
#include "PrintLayouts/modError.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/report/SaveFileDialog.h"
#include "orlan/report/ScriptedViewers.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace PrintLayouts {
namespace {

namespace fs = std::filesystem;
using namespace orlan::report;

// What the test layout does when it starts.
enum class Behaviour { Prints, NoData, ReportsError, Fails };

std::shared_ptr<LayoutDefinition> OneLineLayout() {
    auto layout = std::make_shared<LayoutDefinition>();
    layout->name = "rptPrintGSTInvoice";
    SectionDefinition detail;
    detail.name = "Detail";
    detail.height = 400;
    ControlDefinition label;
    label.kind = ControlKind::Label;
    label.name = "lblLine";
    label.caption = "Invoice 1001";
    label.width = 3000;
    label.height = 300;
    detail.controls.push_back(label);
    layout->sections.push_back(detail);
    return layout;
}

// Carries out one Behaviour as the run starts. companySeen is not owned: it may be null, and
// otherwise must outlive the layout.
class TestLayout : public ActiveReport {
public:
    TestLayout(Behaviour behaviour, std::string* companySeen)
        : ActiveReport(OneLineLayout()), behaviour_(behaviour), companySeen_(companySeen) {}

protected:
    void ReportStart() override {
        if (companySeen_) *companySeen_ = Env().vstrCompanyName;
        // The doubled ampersand comes out single in the viewer: the preview test expects the
        // caption "Orlan & Co - Tax Invoice".
        State().gstrViewerCaption = "Orlan && Co - Tax Invoice";
        switch (behaviour_) {
            case Behaviour::Prints:
                break;
            case Behaviour::NoData:
                // The flag marks the run as empty rather than failed: pOutputReport then returns
                // false with noData true and leaves the error log empty.
                State().gbolNoDataReturned = true;
                Cancel();
                break;
            case Behaviour::ReportsError:
                // Thrown and caught on the spot so that ReportCurrent runs inside a handler, where
                // the current exception is available. Nothing leaves ReportStart, yet the call is
                // still expected to return false.
                try {
                    throw std::runtime_error("bad field");
                } catch (...) {
                    modError::ReportCurrent("CUSRP022-001", ":- Error in report start.");
                }
                break;
            case Behaviour::Fails:
                // Leaves ReportStart uncaught, so the error is logged under the caller's point,
                // ARRDL001-006, instead of one of the layout's own.
                throw std::runtime_error("layout broke");
        }
    }

private:
    Behaviour behaviour_;
    std::string* companySeen_;
};

class OutputReportTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The row says Harbour Consulting, unlike the Front-end Name that PrintTest::SetUp passes
        // in, so companySeen shows which of the two the layout got.
        AddCompany();
        registry.SetText(orlan::registry::Hive::LocalMachine, orlan::registry::kProductKey, "ReportSpoolFolder",
                         (folder.Path() / "spool").string());
        Use(Behaviour::Prints);
    }
    void TearDown() override {
        // The registered factory holds this fixture's pointer, so it has to go before the fixture
        // does.
        Layouts::Unregister("rptPrintGSTInvoice");
        PrintTest::TearDown();
    }
    void Use(Behaviour behaviour) {
        // Registering the name again replaces the earlier factory, which lets one test go through
        // several behaviours.
        Layouts::Register("rptPrintGSTInvoice", [this, behaviour] {
            return std::make_unique<TestLayout>(behaviour, &companySeen);
        });
    }
    bool Output(enmReportMode mode, const std::string& name = "rptPrintGSTInvoice", const std::string& path = "",
                const std::string& file = "") {
        return app.pOutputReport(mode, db.ConnectionString(), name, "CUSFM082", noData, path, file);
    }
    // Lists regular files at any depth. A folder that was never created gives an empty list, where
    // the iterator would throw.
    std::vector<fs::path> Files(const fs::path& where) const {
        std::vector<fs::path> files;
        if (fs::exists(where))
            for (const auto& entry : fs::recursive_directory_iterator(where))
                if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }

    orlan::testkit::TemporaryFolder folder{"print-layouts"};
    std::string companySeen;
    // Starts true so that a false after the first call proves the call wrote it.
    bool noData = true;
};

TEST_F(OutputReportTest, PreviewShowsTheDocumentWithTheExportTools) {
    ScriptedViewers viewers;
    EXPECT_TRUE(Output(ermPreview));
    EXPECT_FALSE(noData);
    EXPECT_EQ(companySeen, "Harbour Consulting");  // the company's row was read before the run
    EXPECT_EQ(State().gstrParentObjectID, "CUSFM082");
    const auto shown = viewers.ShownAs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Orlan & Co - Tax Invoice");
    EXPECT_EQ(shown[0].pages, 1u);
    // Only the end of the list is compared, so the built-in tools left in front do not matter;
    // end() - 4 needs at least four tools.
    const std::vector<std::string> last4(shown[0].tools.end() - 4, shown[0].tools.end());
    EXPECT_EQ(last4, (std::vector<std::string>{"Export to PDF", "Export to RTF", "Export to Excel", "Close Preview"}));
    for (const std::string& builtIn : {Viewer::BuiltInTools()[0], Viewer::BuiltInTools()[1]})
        EXPECT_EQ(std::count(shown[0].tools.begin(), shown[0].tools.end(), builtIn), 0) << builtIn;
    EXPECT_TRUE(ErrorLog().empty());
}

// Answers are taken in the order queued, one per export click: the first three clicks get inv.PDF,
// inv.RTF and inv.XLS, the fourth gets no name and so cancels, and the fifth closes the viewer
// without a dialog. That is why five clicks show four dialogs.
TEST_F(OutputReportTest, EachExportToolWritesItsKindThroughTheSaveDialog) {
    auto dialogs = std::make_shared<ScriptedFileDialogs>();
    ScopedFileDialogHost dialogHost(dialogs);
    const fs::path out = folder.Path() / "out";
    fs::create_directories(out);
    dialogs->QueueAnswer((out / "inv.PDF").string());
    dialogs->QueueAnswer((out / "inv.RTF").string());
    dialogs->QueueAnswer((out / "inv.XLS").string());
    dialogs->QueueAnswer(std::nullopt);
    ScriptedViewers viewers;
    for (const char* tool : {"Export to PDF", "Export to RTF", "Export to Excel", "Export to PDF", "Close Preview"})
        viewers.QueueClick(tool);
    EXPECT_TRUE(Output(ermPreview));
    EXPECT_TRUE(fs::exists(out / "inv.PDF"));
    EXPECT_TRUE(fs::exists(out / "inv.RTF"));
    EXPECT_TRUE(fs::exists(out / "inv.XLS"));
    EXPECT_EQ(Files(out).size(), 3u);
    const auto shownDialogs = dialogs->Shown();
    ASSERT_EQ(shownDialogs.size(), 4u);
    EXPECT_EQ(shownDialogs[0].Filter, "Portable Document Format (*.PDF)|*.PDF");
    EXPECT_EQ(shownDialogs[1].Filter, "Rich Text Format (*.RTF)|*.RTF");
    EXPECT_EQ(shownDialogs[2].Filter, "Excel Spreadsheet (*.XLS)|*.XLS");
    EXPECT_EQ(shownDialogs[0].DialogTitle, "Please enter the filename");
    EXPECT_EQ(shownDialogs[0].Flags, 0x2002);
    EXPECT_EQ(fs::path(shownDialogs[0].FileName).filename(), "rptPrintGSTInvoice");
    std::vector<std::string> ours;  // the dialog's own prompts aside
    for (const auto& message : host.Messages())
        if (message.title == "Orlan") ours.push_back(message.text);
    ASSERT_EQ(ours.size(), 4u);
    EXPECT_EQ(ours[0], "File export complete.\r\n\r\nFilename:- " + (out / "inv.PDF").string());
    EXPECT_EQ(ours[3], "Report export was cancelled.");
    EXPECT_EQ(viewers.ShownAs()[0].clicked.size(), 5u);  // the cancel left the viewer open
}

TEST_F(OutputReportTest, AViewerErrorFailsThatPreviewOnly) {
    {
        // The block ends these scripted viewers, and the error queued in them, before the second
        // preview gets its own.
        ScriptedViewers viewers;
        viewers.QueueError(7, "out of memory");
        EXPECT_FALSE(Output(ermPreview));
    }
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "ARRFX001-002");
    EXPECT_EQ(ErrorLog()[0].number, 7);
    EXPECT_EQ(ErrorLog()[0].description, "ARRFX001-002:- Error showing AR Viewer.\r\nout of memory");
    ScriptedViewers viewers;
    EXPECT_TRUE(Output(ermPreview));
}

TEST_F(OutputReportTest, AnIconThatIsNoPictureFailsThePreviewAndAMissingToolPictureDoesNot) {
    // No file is written at app.ico, so loading the icon fails before a viewer is shown.
    app.SetupEnvironment_ReportProperties(0, orlan::Variant(""), orlan::Variant((folder.Path() / "app.ico").string()),
                                          orlan::Variant("Orlan"), orlan::Variant(""), orlan::Variant(""),
                                          orlan::Variant(""), orlan::Variant(""));
    ScriptedViewers viewers;
    EXPECT_FALSE(Output(ermPreview));
    EXPECT_TRUE(viewers.ShownAs().empty());
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "ARRFX001-001");
    EXPECT_NE(ErrorLog()[0].description.find("Error loading Active Report viewer."), std::string::npos);
    EXPECT_EQ(LogColumn("ErrorDetail2")[0], "Before loading icon.");
}

TEST_F(OutputReportTest, PrintingSpoolsOneJob) {
    host.Ui().QueueAnswer(orlan::ui::vbOK);
    EXPECT_TRUE(Output(ermPrint));
    EXPECT_EQ(Files(folder.Path() / "spool").size(), 1u);
}

TEST_F(OutputReportTest, APdfFileAtEachOutputName) {
    const std::string dir = (folder.Path() / "pdf").string();
    fs::create_directories(dir);
    struct Case {
        std::string path, file, written;
    };
    // A slash is added when the path lacks one, and a blank name becomes AROutput. The extension
    // test is case-sensitive: inv2.PDF stays as it is, while inv3.pdf becomes inv3.pdf.PDF.
    const Case cases[] = {
        {dir, "", dir + "/AROutput.PDF"},
        {dir + "/", "inv", dir + "/inv.PDF"},
        {dir, "inv2.PDF", dir + "/inv2.PDF"},
        {dir, "inv3.pdf", dir + "/inv3.pdf.PDF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::BuildOutputFilename(c.path, c.file), c.written);
        EXPECT_TRUE(Output(ermPrintToFile, "rptPrintGSTInvoice", c.path, c.file)) << c.written;
        EXPECT_TRUE(fs::exists(c.written)) << c.written;
    }
    EXPECT_EQ(Application::BuildOutputFilename("", ""), "/AROutput.PDF");
    EXPECT_EQ(Files(dir).size(), 4u);
}

TEST_F(OutputReportTest, UnsupportedNamesNoDataAndErrorsOutputNothing) {
    ScriptedViewers viewers;
    // Names are matched with their case, so the lower-case form of a registered name is refused.
    // noData comes back false: a refused name is not an empty report.
    EXPECT_FALSE(Output(ermPreview, "rptprintgstinvoice"));
    EXPECT_FALSE(noData);
    EXPECT_EQ(State().gstrProgramTrace, "Unsupported reportname:- rptprintgstinvoice");
    EXPECT_FALSE(Output(ermPreview, "rptOther"));

    Use(Behaviour::NoData);
    // The path lies inside folder, so a file written by the print-to-file run would show up in the
    // check of folder near the end.
    for (enmReportMode mode : {ermPreview, ermPrint, ermPrintToFile}) {
        EXPECT_FALSE(Output(mode, "rptPrintGSTInvoice", folder.Path().string()));
        EXPECT_TRUE(noData);
    }
    EXPECT_TRUE(ErrorLog().empty());

    Use(Behaviour::ReportsError);
    EXPECT_FALSE(Output(ermPreview));
    EXPECT_FALSE(noData);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "CUSRP022-001");

    Use(Behaviour::Fails);
    EXPECT_FALSE(Output(ermPreview));
    ASSERT_EQ(ErrorLog().size(), 2u);
    EXPECT_EQ(ErrorLog()[1].point, "ARRDL001-006");
    EXPECT_EQ(ErrorLog()[1].detail, "Application.pOutputReport");
    EXPECT_NE(ErrorLog()[1].description.find("Program Trace:-After report run."), std::string::npos);

    Use(Behaviour::Prints);  // an earlier error does not stop the next document
    EXPECT_TRUE(Output(ermPreview));
    // One viewer in the whole test, from the last run; the refused, empty and failed ones before
    // it showed none.
    EXPECT_TRUE(viewers.ShownAs().size() == 1u);
    EXPECT_TRUE(Files(folder.Path()).empty());
    EXPECT_FALSE(Output(static_cast<enmReportMode>(9)));
}

TEST_F(OutputReportTest, AnotherConnectionTextReconnectsTheSameKeepsTheConnection) {
    ScriptedViewers viewers;
    EXPECT_TRUE(Output(ermPreview));
    const auto first = ThisComponent().connection;
    EXPECT_TRUE(Output(ermPreview));
    EXPECT_EQ(ThisComponent().connection, first);

    // The layout's own reads would now fail: nothing comes from the old database.
    bool none = false;
    app.pOutputReport(ermPreview, "provider=sqloledb;Data Source=elsewhere", "rptPrintGSTInvoice", "", none);
    EXPECT_NE(ThisComponent().connection, first);
    EXPECT_FALSE(ThisComponent().connection->IsOpen());
    EXPECT_EQ(ThisComponent().errorPoint, "ARRMD014-COY1");  // the first read after the failed open
}

}  // namespace
}  // namespace PrintLayouts
