#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReportTestSupport.h"
#include "TestPictures.h"
#include "ToolOutput.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/report/Exports.h"
#include "orlan/report/Printer.h"
#include "orlan/report/SaveFileDialog.h"
#include "orlan/report/ScriptedViewers.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/ScriptedHost.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TemporaryRegistry.h"

namespace orlan::report::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string PdfPages(const fs::path& file) {
    std::istringstream lines(CommandOutput("pdfinfo '" + file.string() + "'"));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Pages:")) return Words(line).back();
    return {};
}

class PrintAndPreview : public ReportTest {
protected:
    void SetUp() override {
        AddItems({{"A", "P1", 1, 10}, {"A", "P1", 2, 20}, {"A", "P2", 3, 30}, {"A", "P2", 4, 40}, {"B", "P1", 5, 50}});
        ReadItems(report);
        ASSERT_TRUE(report.Run());
    }
    void Set(const char* name, const std::string& value) {
        registry.SetText(registry::Hive::LocalMachine, registry::kProductKey, name, value);
    }
    testkit::TemporaryRegistry registry;
    testkit::TemporaryFolder folder{"report-print"};
    testkit::ScriptedHost host;
    ActiveReport report{"rptGroups"};
};

TEST_F(PrintAndPreview, PrintingAsksTheUserAndWritesOnePdfPerJobIntoTheSpoolFolder) {
    const fs::path spool = folder.Path() / "spool";
    Set("ReportSpoolFolder", spool.string());

    host.Ui().QueueAnswer(ui::vbCancel);
    EXPECT_FALSE(report.PrintReport(true));
    EXPECT_TRUE(FilesIn(spool).empty()) << "cancelled: nothing printed";

    host.Ui().QueueAnswer(ui::vbOK);
    EXPECT_TRUE(report.PrintReport(true));
    EXPECT_TRUE(report.PrintReport(false)) << "no prompt, no question";
    const auto messages = host.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].title, "Print");
    EXPECT_THAT(messages[1].text, HasSubstr("rptGroups (3 pages)"));
    EXPECT_THAT(messages[1].text, HasSubstr(spool.string()));

    const auto jobs = FilesIn(spool);
    ASSERT_EQ(jobs.size(), 2u) << "a file of its own for each job";
    for (const fs::path& job : jobs) {
        EXPECT_TRUE(job.filename().string().starts_with("rptGroups-")) << job;
        EXPECT_EQ(job.extension(), ".pdf");
        EXPECT_EQ(PdfPages(job), "3");
    }
}

TEST_F(PrintAndPreview, ANamedPrinterGetsTheJobThroughLp) {
    const fs::path bin = folder.Path() / "bin";
    const fs::path record = folder.Path() / "lp-record";
    fs::create_directories(bin);
    {
        std::ofstream lp(bin / "lp");
        lp << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record.string() << "'\n"
           << "for last; do :; done\ncp \"$last\" '" << record.string() << ".pdf'\n";
    }
    fs::permissions(bin / "lp", fs::perms::owner_all);
    testkit::ScopedEnvironment path("PATH", bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
    Set("ReportPrinter", "office_laser");
    Set("ReportSpoolFolder", (folder.Path() / "spool").string());

    EXPECT_TRUE(report.PrintReport(false));
    std::ifstream in(record);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(in, line);) arguments.push_back(line);
    ASSERT_EQ(arguments.size(), 6u);
    EXPECT_THAT(std::vector<std::string>(arguments.begin(), arguments.end() - 1),
                ElementsAre("-d", "office_laser", "-t", "rptGroups", "--"));
    EXPECT_EQ(PdfPages(record.string() + ".pdf"), "3");
    EXPECT_FALSE(fs::exists(arguments.back())) << "the job's file is gone once lp took it";
    EXPECT_TRUE(FilesIn(folder.Path() / "spool").empty());

    Set("ReportPrinter", "-oraw");
    EXPECT_RAISES(report.PrintReport(false), err::InvalidPropertyValue) << "a printer name lp would read as an option";
    {
        std::ofstream lp(bin / "lp");
        lp << "#!/bin/sh\nexit 1\n";
    }
    Set("ReportPrinter", "office_laser");
    EXPECT_RAISES(report.PrintReport(false), err::PrinterError);
}

// A preview as the printed-document service sets one up.
struct PreviewWindow {
    std::unique_ptr<Viewer> viewer = CreateViewer();
    std::vector<std::string> handled;
    std::vector<std::string> errors;

    void Show(const PageCollection& pages) {
        viewer->SetCaption("Orlan - [Items]");
        viewer->Tools()[0].visible = false;
        viewer->Tools()[1].visible = false;
        viewer->AddTool("Export to PDF").tooltip = "Export report to a PDF file";
        viewer->AddTool("Close Preview").style = 1;
        viewer->ToolClick = [this](ViewerTool& tool) {
            handled.push_back(tool.caption);
            if (tool.caption == "Close Preview") viewer->Close();
        };
        viewer->Error = [this](long number, const std::string& description, bool& cancel) {
            errors.push_back(std::to_string(number) + " " + description);
            cancel = true;
        };
        for (const auto& page : pages) viewer->Pages().Insert(viewer->Pages().Count(), page);
        viewer->ShowModal();
    }
};

TEST_F(PrintAndPreview, AScriptedViewerClicksItsToolsUntilAHandlerClosesIt) {
    ScriptedViewers viewers;
    viewers.QueueClick("Export to PDF");
    viewers.QueueClick("Print");
    viewers.QueueClick("Next Page");
    viewers.QueueClick("Close Preview");
    viewers.QueueClick("Export to PDF");
    PreviewWindow window;
    window.Show(*report.Pages());

    EXPECT_FALSE(window.viewer->IsOpen());
    EXPECT_THAT(window.handled, ElementsAre("Export to PDF", "Next Page", "Close Preview"));
    const auto shown = viewers.ShownAs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Orlan - [Items]");
    EXPECT_EQ(shown[0].pages, 3u);
    EXPECT_EQ(shown[0].tools.front(), "Copy") << "the first two tools switched off";
    EXPECT_EQ(shown[0].tools.back(), "Close Preview");
    EXPECT_THAT(shown[0].unmatched, ElementsAre("Print")) << "a tool switched off cannot be clicked";
}

TEST_F(PrintAndPreview, AViewersErrorGoesToItsHandlerAndClosesIt) {
    ScriptedViewers viewers;
    viewers.QueueError(480, "The page cannot be shown");
    viewers.QueueClick("Export to PDF");
    PreviewWindow window;
    window.Show(*report.Pages());
    EXPECT_THAT(window.errors, ElementsAre("480 The page cannot be shown"));
    EXPECT_TRUE(window.handled.empty());
    EXPECT_TRUE(host.Messages().empty()) << "the handler cancelled the viewer's own message";
}

TEST_F(PrintAndPreview, TheHeadlessViewerWritesThePagesAsImagesAndSaysWhere) {
    const fs::path previews = folder.Path() / "previews";
    Set("ReportPreviewFolder", previews.string());
    PreviewWindow window;
    window.Show(*report.Pages());
    const auto images = FilesIn(previews);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].filename(), "page-001.png");
    EXPECT_EQ(PngSize(images[0]), std::make_pair(600, 500));
    const auto messages = host.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, HasSubstr(images[0].parent_path().string()));
    EXPECT_EQ(messages[0].style, ui::vbOKOnly + ui::vbInformation);
    EXPECT_FALSE(window.viewer->IsOpen());
}

TEST_F(PrintAndPreview, TheSaveDialogTakesTheAnswerAndAsksBeforeReplacingAFile) {
    auto dialogs = std::make_shared<ScriptedFileDialogs>();
    ScopedFileDialogHost installed(dialogs);
    const fs::path existing = folder.Path() / "there.pdf";
    std::ofstream(existing) << "x";

    SaveFileDialog dialog;
    dialog.CancelError = true;
    dialog.FileName = "/offered/name";
    dialog.Flags = SaveFileDialog::kOverwritePrompt;
    dialog.Filter = "Portable Document Format (*.PDF)|*.PDF";
    dialog.DialogTitle = "Please enter the filename";

    dialogs->QueueAnswer((folder.Path() / "new.pdf").string());
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName, (folder.Path() / "new.pdf").string());

    dialogs->QueueAnswer(existing.string());
    host.Ui().QueueAnswer(ui::vbNo);
    EXPECT_RAISES(dialog.ShowSave(), err::CancelError) << "not replaced: cancelled";
    EXPECT_TRUE(dialog.FileName.empty());
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].title, "Please enter the filename");

    dialogs->QueueAnswer(std::nullopt);
    dialog.CancelError = false;
    dialog.ShowSave();
    EXPECT_TRUE(dialog.FileName.empty()) << "a cancel without CancelError";
    ASSERT_EQ(dialogs->Shown().size(), 3u);
    EXPECT_EQ(dialogs->Shown()[0].FileName, "/offered/name");
}

TEST_F(PrintAndPreview, TheDocumentsFolderIsTheUsersXdgDocumentsFolderElseHome) {
    const fs::path home = folder.Path() / "home";
    const fs::path config = folder.Path() / "config";
    fs::create_directories(config);
    testkit::ScopedEnvironment homeVariable("HOME", home.string());
    testkit::ScopedEnvironment configVariable("XDG_CONFIG_HOME", config.string());
    EXPECT_EQ(DocumentsFolder(), home);
    std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                             << "XDG_DOCUMENTS_DIR=\"$HOME/My Documents\"\n";
    EXPECT_EQ(DocumentsFolder(), home / "My Documents");
}

}  // namespace
}  // namespace orlan::report::testing
