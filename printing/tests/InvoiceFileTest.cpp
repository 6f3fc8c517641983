/*
 * Prints invoices into real files and checks three traces together: what the folder holds
 * afterwards, what OrlanErrorLog tells and whether DatePrinted is set. The tests reach the
 * printing code through Print, which fills a request for PrintInvoicesToFile, through the
 * component's output call, which needs a logon and a selection first, or through ExportReport with
 * pages already laid out. FullDisk makes a write fail, and HookedInvoice acts between layout and
 * writing. The database rows come from the fixture and are shared by the steps of a test, so a
 * test with several cases clears the log or the stamp before each one.
 */
#include <gmock/gmock.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

#include "InvoiceFixture.h"
#include "OrlanShared/CallerContext.h"
#include "PrintLayouts/GSTInvoice.h"
#include "PrintLayouts/InvoicePrinting.h"
#include "PrintLayouts/Layouts.h"
#include "PrintLayouts/modReport.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/report/ScriptedViewers.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/ui/UserInterface.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using orlan::Variant;

// Maps each file name to its bytes, so two snapshots of a folder can be compared with ==. A file
// of no length still gets an entry with empty text, so an empty map proves that not even an empty
// file was left.
std::map<std::string, std::string> FolderTexts(const std::filesystem::path& folder) {
    std::map<std::string, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ostringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        texts[entry.path().filename().string()] = text.str();
    }
    return texts;
}

// Files of this process grow no larger than a few bytes while it stands: a
// disk that takes no more, for the file being printed alone (the test
// database stands in memory or on its server).
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // an error that the printing code can report.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before_;
        // Only the soft limit is lowered. The hard limit stays as it was, which is what allows the
        // destructor to raise the soft one again without special rights.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit is lifted before the old signal handling returns, so no write can meet the small
    // limit with the default, fatal action in force.
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit before_{};
    // The handling that stood before, as std::signal returned it.
    void (*signal_)(int) = nullptr;
};

// The landscape invoice with a step of the test's own once its first line
// is printed: after its header has stamped it, before its file is written.
class HookedInvoice : public rptPrintGSTInvoice {
public:
    explicit HookedInvoice(std::function<void()> hook) {
        // The captures are made before the assignment, so own holds the layout's handler and not
        // this lambda. It runs first, so the layout's work for the section is done when the hook
        // acts. The hook runs whenever the handler does, so it must bear being called more than
        // once.
        Sections("Detail").AfterPrint = [own = Sections("Detail").AfterPrint, hook = std::move(hook)] {
            own();
            hook();
        };
    }
};

class InvoiceFileTest : public InvoicePrintTest {
protected:
    // Prints one invoice of company 1 and passes on the answer. Exceptions go through to the
    // caller; tests that expect one either catch it or wrap the call in Succeeds.
    bool Print(const std::string& invoice, const std::filesystem::path& file, bool portrait = false) {
        InvoicePrintRequest request;
        request.connectionText = db.ConnectionString();
        request.companyID = 1;
        request.invoiceNumbers = {invoice};
        request.portrait = portrait;
        request.outputFile = file;
        request.pid = 77;
        return PrintInvoicesToFile(request);
    }

    // The print, or the step that fails, as the host meets it: false, or raised.
    static bool Succeeds(const std::function<bool()>& output) {
        try {
            return output();
        } catch (const std::exception&) {
            return false;
        }
    }

    // GoogleTest builds a new fixture object for each test, so a folder listing shows only what
    // that test put there.
    orlan::testkit::TemporaryFolder folder{"invoice-file"};
};

TEST_F(InvoiceFileTest, PrintingToAFileReplacesItAndLeavesEveryOtherFileOfItsFolderAsItWas) {
    // The names an earlier print wrote first and renamed: a user's files.
    for (const char* name : {"b.pdf", "b.pdf.PDF", "c.PDF"}) std::ofstream(folder.Path() / name) << "the user's " << name;
    // Taken before printing, this holds the user's bytes that the two prints must not touch.
    auto expected = FolderTexts(folder.Path());
    ASSERT_TRUE(Print("I0002", folder.Path() / "b.pdf"));
    ASSERT_TRUE(Print("I0002", folder.Path() / "c"));
    const auto after = FolderTexts(folder.Path());
    // Three files stood before; b.pdf is replaced and c is new, which makes four. A fifth would be
    // a leftover or a name with an extension added.
    ASSERT_EQ(after.size(), 4u) << ::testing::PrintToString(after);
    for (const char* written : {"b.pdf", "c"}) {
        EXPECT_THAT(after.at(written), ::testing::StartsWith("%PDF-")) << written;
        // The two printed files are accepted with their new bytes, so the comparison below holds
        // b.pdf.PDF and c.PDF to their old ones.
        expected[written] = after.at(written);
    }
    EXPECT_EQ(after, expected);
}

TEST_F(InvoiceFileTest, AnInvoiceWhoseHeaderCannotBeReadWholeIsNotPrintedAndItsFaultIsNamed) {
    struct Case {
        const char* name;
        const char* column;
        Variant value;
        const char* fault;
    };
    // Each case spoils one column of I0002. A null and a blank customer must give the same fault,
    // while an unknown code must be named in it.
    const Case cases[] = {
        {"no customer", "CustomerCode", Variant::Null(), "Invoice I0002 of company 1 has no customer."},
        {"a blank customer", "CustomerCode", Variant(""), "Invoice I0002 of company 1 has no customer."},
        {"a customer the company no longer has", "CustomerCode", Variant("C9"),
         "Invoice I0002 of company 1 names customer C9, which the company does not have."},
        {"an invoice type no longer held", "InvoiceType", Variant("OLD"),
         "Invoice I0002 of company 1 has invoice type OLD, which InvoiceTypes does not hold."},
    };
    const std::filesystem::path file = folder.Path() / "invoice.pdf";
    std::ofstream(file) << "an earlier print";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the rows read below come from this case's two prints.
        db.Connection()->Execute("DELETE FROM OrlanErrorLog");
        // A column name cannot be a bound parameter, so it is joined into the text; the value is
        // bound, which lets Null and strings take the same path.
        db.Connection()->Execute(std::string("UPDATE InvoiceHeader SET ") + c.column + " = ? WHERE InvoiceNumber = 'I0002'",
                                 {c.value});
        for (const bool portrait : {false, true}) {
            EXPECT_FALSE(Print("I0002", file, portrait));
            // The whole folder is compared: the earlier print must keep its bytes, and no second
            // file may appear beside it.
            EXPECT_EQ(FolderTexts(folder.Path()), (std::map<std::string, std::string>{{"invoice.pdf", "an earlier print"}}));
        }
        const auto told = LogColumn("ErrorDescription");
        // Without this the loop below would pass on an empty log.
        ASSERT_FALSE(told.empty());
        for (const std::string& row : told) EXPECT_THAT(row, HasSubstr(c.fault));
        // Both columns go back to the values the fixture gave I0002, whichever one the case
        // changed; otherwise its fault would carry into the next case.
        db.Connection()->Execute("UPDATE InvoiceHeader SET CustomerCode = 'C2', InvoiceType = 'INV' "
                                 "WHERE InvoiceNumber = 'I0002'");
    }
    EXPECT_TRUE(Print("I0002", file)) << "and once put right, it prints";
}

TEST_F(InvoiceFileTest, AFileThatCannotBeWrittenIsToldAloneAndLeavesNothingBehind) {
    const std::filesystem::path file = folder.Path() / "invoice.pdf";
    {
        // The block ends the limit before the checks, so it governs the print alone.
        const FullDisk full;
        EXPECT_FALSE(Print("I0002", file));
    }
    // The limit lets the first 16 bytes through, so this also shows that no stub of the document
    // stays.
    EXPECT_TRUE(FolderTexts(folder.Path()).empty());
    const auto told = LogColumn("ErrorDescription");
    // Exactly one row: the failed write is told once, with no second error following from it.
    // "File too large" is the system's text for a write past the limit.
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_THAT(told[0], HasSubstr("cannot be written: File too large"));

    // An invoice that cannot be read is told as that, and nothing is written.
    db.Connection()->Execute("DELETE FROM OrlanErrorLog");
    // With both faults present, the missing customer must be the one told, which shows that the
    // invoice is read before its file is written.
    db.Connection()->Execute("UPDATE InvoiceHeader SET CustomerCode = NULL WHERE InvoiceNumber = 'I0002'");
    {
        const FullDisk full;
        EXPECT_FALSE(Print("I0002", file));
    }
    EXPECT_TRUE(FolderTexts(folder.Path()).empty());
    EXPECT_THAT(LogColumn("ErrorDescription"), ElementsAre(HasSubstr("Invoice I0002 of company 1 has no customer.")));
}

// The stamp stands for a document put out: one that was never written, on
// paper or into its file, leaves the invoice as it was; a preview stamps as
// it lays the invoice out.
TEST_F(InvoiceFileTest, AnInvoiceIsStampedPrintedOnlyWithTheDocumentPutOut) {
    // Points paper output at a folder of the test, so a paper print can be seen as a file there.
    registry.SetText(orlan::registry::Hive::LocalMachine, orlan::registry::kProductKey, "ReportSpoolFolder",
                     (folder.Path() / "spool").string());
    const std::filesystem::path sub = folder.Path() / "sub";
    const std::filesystem::path file = sub / "invoice.pdf";
    const auto hooked = [&](std::function<void()> hook) {
        Layouts::Register("rptPrintGSTInvoice", [hook] { return std::make_unique<HookedInvoice>(hook); });
        // Succeeds turns an exception into false, so the lines below still run and neither the
        // hooked layout nor a pending stop request reaches the next case.
        const bool printed = Succeeds([&] { return Print("I0002", file); });
        Layouts::Unregister("rptPrintGSTInvoice");
        orlan::interruption::WithdrawStopRequest();
        return printed;
    };
    // As the front-end calls it: for the fixture's logon, the invoice selected
    // for it (a print into a file sets the component to a logon of its own).
    const auto output = [&](enmReportMode mode, const std::filesystem::path& path) {
        app.SetupEnvironment_General("tester", 4242, "", OrlanShared::kSqlServer, "", "", "", 0, "7.1.0", "2019-07-01");
        // The fixture selects each invoice it adds, six in all. They are cleared so that I0002 is
        // the only one put out. The logon above must carry the user and process number that Select
        // writes.
        db.Connection()->Execute("DELETE FROM wkGenericSubFormMapping");
        Select("I0002");
        bool noData = false;
        return app.pOutputReport(mode, db.ConnectionString(), "rptPrintGSTInvoice", "CUSFM082", noData, path.string(),
                                 "invoices");
    };
    const std::filesystem::path spooled = folder.Path() / "spool";
    // One flag serves three checks: the answer, the stamp and the presence of the document must
    // agree in each case.
    const struct {
        const char* name;
        std::function<bool()> put;
        bool printed;
        std::filesystem::path written;  // where its document goes
    } cases[] = {
        {"printed into its file", [&] { return Print("I0002", file); }, true, file},
        {"into a file on a full disk",
         [&] {
             const FullDisk full;
             // The answer is worked out before full is destroyed, so the entire print runs under
             // the limit.
             return Print("I0002", file);
         },
         false, file},
        {"into a folder gone while it was laid out", [&] { return hooked([&] { std::filesystem::remove_all(sub); }); },
         false, file},
        {"stopped between its stamp and its file",
         [&] { return hooked([] { orlan::interruption::RequestStop(SIGINT); }); }, false, file},
        {"by the output call into a folder", [&] { return output(ermPrintToFile, sub); }, true, sub / "invoices.PDF"},
        {"by the output call into a folder that is not there",
         [&] { return output(ermPrintToFile, folder.Path() / "none"); }, false, folder.Path() / "none"},
        {"on paper",
         [&] {
             // Queued before the call, because the prompt is answered while the call runs.
             host.Ui().QueueAnswer(orlan::ui::vbOK);
             return output(ermPrint, {});
         },
         true, spooled},
        {"on paper, declined at the prompt",
         [&] {
             host.Ui().QueueAnswer(orlan::ui::vbCancel);
             // The output call answers True all the same: nothing failed.
             return output(ermPrint, {}) && !std::filesystem::is_empty(spooled);
         },
         false, spooled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case: one case deletes sub, and a document left by an earlier case
        // would count as written by this one.
        for (const std::filesystem::path& fresh : {sub, spooled}) {
            std::filesystem::remove_all(fresh);
            std::filesystem::create_directories(fresh);
        }
        // Starts from no stamp, so a date found below was set by this case.
        db.Connection()->Execute("UPDATE InvoiceHeader SET DatePrinted = NULL");
        EXPECT_EQ(Succeeds(c.put), c.printed);
        EXPECT_EQ(Scalar("SELECT DatePrinted FROM InvoiceHeader WHERE InvoiceNumber = 'I0002'").IsDate(), c.printed);
        // The existence test comes first because is_empty throws on a missing path. For a file it
        // asks for bytes, for the spool folder for entries.
        EXPECT_EQ(std::filesystem::exists(c.written) && !std::filesystem::is_empty(c.written), c.printed);
    }

    // A preview stamps whatever becomes of it.
    db.Connection()->Execute("UPDATE InvoiceHeader SET DatePrinted = NULL");
    {
        const orlan::report::ScriptedViewers viewers;
        // The answer is not looked at; the stamp alone is checked.
        output(ermPreview, {});
    }
    EXPECT_TRUE(Scalar("SELECT DatePrinted FROM InvoiceHeader WHERE InvoiceNumber = 'I0002'").IsDate());
}

// Paper printed whose stamp the database refuses: the output call answers
// False and tells the refusal; the invoice is left unstamped.
TEST_F(InvoiceFileTest, APaperPrintWhoseStampIsRefusedAnswersFalseAndTellsIt) {
    registry.SetText(orlan::registry::Hive::LocalMachine, orlan::registry::kProductKey, "ReportSpoolFolder",
                     (folder.Path() / "spool").string());
    std::filesystem::create_directories(folder.Path() / "spool");
    orlan::data::Connection& connection = *db.Connection();
    // Cleared before the trigger exists, since the trigger refuses any update of this table, this
    // one included.
    connection.Execute("UPDATE InvoiceHeader SET DatePrinted = NULL");
    // Both triggers fail whatever the row holds. PostgreSQL needs a function that raises. The
    // other branch takes abs of -9223372036854775808, whose positive counterpart does not fit in
    // 64 bits, so the call ends in an integer overflow error.
    if (db.Dialect() == orlan::data::SqlDialect::PostgreSql) {
        connection.Execute("CREATE FUNCTION orlan_test_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                           "'stamp refused'; END $$ LANGUAGE plpgsql");
        connection.Execute("CREATE TRIGGER orlan_test_refuse BEFORE UPDATE ON InvoiceHeader FOR EACH ROW "
                           "EXECUTE FUNCTION orlan_test_refuse()");
    } else {
        // A refusal that is no constraint's, which the error log would leave to its caller.
        connection.Execute("CREATE TRIGGER orlan_test_refuse BEFORE UPDATE ON InvoiceHeader "
                           "BEGIN SELECT abs(-9223372036854775807 - 1); END");
    }
    app.SetupEnvironment_General("tester", 4242, "", OrlanShared::kSqlServer, "", "", "", 0, "7.1.0", "2019-07-01");
    connection.Execute("DELETE FROM wkGenericSubFormMapping");
    Select("I0002");
    host.Ui().QueueAnswer(orlan::ui::vbOK);
    bool noData = false;
    // Kept in a variable so that the trigger can be dropped before any check is made.
    const bool printed =
        app.pOutputReport(ermPrint, db.ConnectionString(), "rptPrintGSTInvoice", "CUSFM082", noData, "", "invoices");
    // CASCADE takes the trigger along with the function it depends on.
    connection.Execute(db.Dialect() == orlan::data::SqlDialect::PostgreSql
                           ? "DROP FUNCTION orlan_test_refuse() CASCADE"
                           : "DROP TRIGGER orlan_test_refuse");

    EXPECT_FALSE(printed);
    EXPECT_FALSE(std::filesystem::is_empty(folder.Path() / "spool")) << "the paper was printed";
    EXPECT_FALSE(Scalar("SELECT DatePrinted FROM InvoiceHeader WHERE InvoiceNumber = 'I0002'").IsDate());
    EXPECT_THAT(LogColumn("ErrorDescription"), ElementsAre(HasSubstr("Error Invoice Header Format")));
}

// The page images come after the file stands: when they cannot be written
// the print fails saying its file was written, its invoice stamped with it.
TEST_F(InvoiceFileTest, PageImagesThatCannotBeWrittenFailThePrintSayingItsFileWasWritten) {
    const std::filesystem::path file = folder.Path() / "invoice.pdf";
    const std::filesystem::path notAFolder = folder.Path() / "images";
    // A plain file under the folder's name, so no image can be put inside it while the PDF beside
    // it can still be written.
    std::ofstream(notAFolder) << "a file where the images would go";
    db.Connection()->Execute("UPDATE InvoiceHeader SET DatePrinted = NULL");
    InvoicePrintRequest request;
    request.connectionText = db.ConnectionString();
    request.companyID = 1;
    request.invoiceNumbers = {"I0002"};
    request.outputFile = file;
    request.pngFolder = notAFolder;
    request.pid = 77;
    try {
        PrintInvoicesToFile(request);
        // Reached only when nothing was raised, which would otherwise pass unnoticed.
        ADD_FAILURE() << "the print answered though its page images were not written";
    } catch (const orlan::RuntimeError& e) {
        EXPECT_THAT(e.Description(), StartsWith("The file " + file.string() + " was written, but its page images were not"));
    }
    EXPECT_THAT(FolderTexts(folder.Path()).at("invoice.pdf"), StartsWith("%PDF-"));
    EXPECT_TRUE(Scalar("SELECT DatePrinted FROM InvoiceHeader WHERE InvoiceNumber = 'I0002'").IsDate());
}

TEST_F(InvoiceFileTest, AnExportThatCannotBeWrittenNamesTheFormatItWasWriting) {
    // Laid out once and before any limit, so each export below starts from finished pages and
    // fails only in its writing.
    const auto layout = RunLayout("rptPrintGSTInvoice");
    ASSERT_TRUE(layout->Pages());
    const struct {
        long kind;
        const char* format;
    } cases[] = {{modReport::kExportRtf, "RTF"}, {modReport::kExportPdf, "PDF"}, {modReport::kExportExcel, "Excel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        db.Connection()->Execute("DELETE FROM OrlanErrorLog");
        {
            const FullDisk full;
            EXPECT_FALSE(modReport::ExportReport(*layout->Pages(), c.kind, (folder.Path() / "export").string()));
        }
        // One row for each export, naming its own format, so a message fixed to one format would
        // fail in the other cases.
        EXPECT_THAT(LogColumn("ErrorDescription"),
                    ElementsAre(StartsWith(std::string("ARRMD010-008:- Error exporting to ") + c.format + " format.\r\n")));
    }
    // Looked at after all three exports: none may leave a partial file under its name.
    EXPECT_TRUE(FolderTexts(folder.Path()).empty());
}

}  // namespace
}  // namespace PrintLayouts
