// What the program says when a command cannot be served names the file,
// folder or value it is about, in the user's own words, and ends with the
// exit code of its kind; nothing is made or changed on the way.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/testkit/SanitizedBuild.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

struct MessageCase {
    std::string what;
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> said;     // each must show in what the program printed
    std::vector<std::string> notSaid;  // none may
};

void ExpectTold(const MessageCase& c) {
    const Finished finished = RunOrlan(c.arguments);
    EXPECT_EQ(finished.exitCode, c.exitCode) << c.what << "\n" << finished.output;
    for (const std::string& part : c.said)
        EXPECT_NE(finished.output.find(part), std::string::npos) << c.what << ": " << part << "\n" << finished.output;
    for (const std::string& part : c.notSaid)
        EXPECT_EQ(finished.output.find(part), std::string::npos) << c.what << ": " << part << "\n" << finished.output;
}

// A firm database with the schema, one company and an invoice, made the way a user
// makes one: its folders are made and told.
class MessagesTest : public ::testing::Test {
protected:
    MessagesTest() {
        const Finished made = RunOrlan({"db", "init", Sqlite(firm)});
        EXPECT_EQ(made.exitCode, 0) << made.output;
        EXPECT_NE(made.output.find("created the folder " + (folder.Path() / "new").string() + "\n"), std::string::npos)
            << made.output;
        EXPECT_NE(made.output.find("created the folder " + firm.parent_path().string() + "\n"), std::string::npos)
            << made.output;
        {
            auto connection = data::Connection::Create();
            connection->Open(Sqlite(firm));
            connection->Execute("INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'Home')");
            connection->Execute("INSERT INTO InvoiceHeader (InvoiceNumber, CompanyID) VALUES ('00010001', 1)");
        }
        fs::copy_file(firm, readOnly);
        ::chmod(readOnly.c_str(), 0444);
        std::ofstream(empty).close();
        std::ofstream(garbage) << "this is no database\n";
        std::ofstream(plain) << "a file where a folder is asked for\n";
        // A SQLite database of another program's: a table, none of the system's.
        data::CreateSqliteFile(foreign);
        auto other = data::Connection::Create();
        other->Open(Sqlite(foreign));
        other->Execute("CREATE TABLE Notes (Note TEXT)");
    }
    static std::string Sqlite(const fs::path& file) { return "sqlite:" + file.string(); }

    const testkit::TemporaryFolder folder{"orlan-messages"};
    const fs::path firm = folder.Path() / "new" / "sub" / "firm.db";
    const fs::path readOnly = folder.Path() / "read-only.db";
    const fs::path empty = folder.Path() / "empty.db";
    const fs::path garbage = folder.Path() / "garbage.db";
    const fs::path plain = folder.Path() / "plain";
    const fs::path foreign = folder.Path() / "foreign.db";
};

TEST_F(MessagesTest, EachRefusalNamesWhatItIsAboutAndEndsWithItsExitCode) {
    const std::string missing = (folder.Path() / "missing").string();
    const std::vector<std::string> january{"utilisation", "--from", "2024/01", "--to", "2024/01"};
    const auto report = [&](std::vector<std::string> head) {
        head.insert(head.end(), january.begin(), january.end());
        return head;
    };
    const MessageCase cases[] = {
        {"a printed invoice into a folder that is not there",
         {"print", "invoice", "00010001", "--out", missing + "/x.pdf", "--db", Sqlite(firm)},
         2,
         {"--out " + missing + "/x.pdf: the folder " + missing + " does not exist"},
         {".PDF", "RTF"}},
        {"a printed quote onto a folder", {"print", "quote", "Q1", "--out", folder.Path().string(), "--db", Sqlite(firm)},
         2,
         {"--out " + folder.Path().string() + " is a folder, not a file"},
         {}},
        {"a printed invoice from a file the user may not write",
         {"print", "invoice", "00010001", "--out", (folder.Path() / "x.pdf").string(), "--db", Sqlite(readOnly)},
         1,
         {"The SQLite database file " + readOnly.string() + " is read-only",
          "a report, a pivot or a printed document writes its work rows into the database"},
         {}},
        {"the demo in a folder under a file",
         {"demo", "--folder", (plain / "demo").string()},
         1,
         {"The folder " + (plain / "demo" / "out").string() + " for the demo cannot be made: " + plain.string() +
          " is a file"},
         {"filesystem error"}},
        {"the shell on a file that is no database",
         {"db", "shell", "--db", Sqlite(garbage), "SELECT 1"},
         1,
         {"Cannot open the SQLite database file " + garbage.string() + ": file is not a database"},
         {}},
        {"the error log of an empty file",
         {"log", "--db", Sqlite(empty)},
         1,
         {"Cannot open the SQLite database file " + empty.string() + ": the file is empty, it holds no database"},
         {}},
        {"a company beyond any number", report({"report", "--db", Sqlite(firm), "--company", "9223372036854775808"}),
         2,
         {"9223372036854775808 is no company number"},
         {"9223372036854775807"}},
        {"a pivot's company beyond any number",
         {"pivot", "PRJFR007", "--from", "2024/01", "--to", "2024/01", "--company", "9223372036854775808", "--db",
          Sqlite(firm)},
         2,
         {"9223372036854775808 is no company number"},
         {"9223372036854775807"}},
        {"an error log without rows", {"log", "--db", Sqlite(firm)}, 0, {"The error log has no rows."}, {}},
        {"a printed invoice into an empty path",
         {"print", "invoice", "00010001", "--out", "", "--db", Sqlite(firm)},
         2,
         {"orlan: --out takes the path of a file, and the one given is empty\n"},
         {"filesystem error"}},
        // Checked before the pivot is generated, which a workbook that cannot be written would waste.
        {"a pivot workbook into a folder that is not there",
         {"pivot", "PRJFR007", "--from", "2024/01", "--to", "2024/01", "--xlsx", missing + "/p.xlsx", "--db", Sqlite(firm)},
         2,
         {"orlan: --xlsx " + missing + "/p.xlsx: the folder " + missing + " does not exist\n"},
         {"workbook_close", "financial calendar"}},
        {"a workbook that is not there",
         {"workbook", "show", missing + ".xlsx"},
         2,
         {"orlan: the workbook " + missing + ".xlsx does not exist\n"},
         {"zip", "error 1004"}},
        {"a workbook that is no workbook",
         {"workbook", "show", garbage.string()},
         1,
         {"orlan: The workbook " + garbage.string() + " cannot be read: it is no zip package", "(error 1004 from Workbook)\n"},
         {}},
        {"a plan file that is a folder", {"plan", "show", folder.Path().string()}, 2,
         {"orlan: the plan file " + folder.Path().string() + " is a folder, not a file\n"}, {}},
        {"the attachments of a file", {"attachments", plain.string()}, 2,
         {"orlan: " + plain.string() + " is a file, not a folder\n"}, {"Path does not exist"}},
        {"the attachments of a folder that is not there", {"attachments", missing}, 2,
         {"orlan: the folder " + missing + " does not exist\n"}, {"Path does not exist"}},
        {"the error log of a database without the schema", {"log", "--db", Sqlite(foreign)}, 1,
         {"orlan: the database " + Sqlite(foreign) + " has no schema, none of the system's tables: orlan db init " +
          Sqlite(foreign) + " makes one\n"},
         {"no such table"}},
    };
    for (const MessageCase& c : cases) ExpectTold(c);
    EXPECT_EQ(fs::file_size(empty), 0u) << "the empty file was not made a database";
    EXPECT_FALSE(fs::exists(empty.string() + "-wal"));
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

// SQLite's shell ends with its own codes (26 for a file that is no
// database, 11 for a damaged one): the program's are 0 and 1.
TEST_F(MessagesTest, TheShellEndsWithTheProgramsExitCodes) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 shell";
    const fs::path damaged = folder.Path() / "damaged.db";
    {
        std::ifstream in(firm, std::ios::binary);
        std::string head(100, '\0');
        in.read(head.data(), 100);
        std::ofstream out(damaged, std::ios::binary);
        out << head << std::string(200000, '\x5a');
    }
    const struct {
        fs::path file;
        const char* sql;
        int exitCode;
    } cases[] = {{firm, "SELECT COUNT(*) FROM Company", 0}, {firm, "SELECT NoSuchColumn FROM Company", 1},
                 {damaged, "SELECT * FROM Company", 1}};
    for (const auto& c : cases) {
        const Finished finished = RunOrlan({"db", "shell", "--db", Sqlite(c.file), c.sql});
        EXPECT_EQ(finished.exitCode, c.exitCode) << c.file << " " << c.sql << "\n" << finished.output;
    }
}

// The sqlite3 shell takes any word that begins with "-" as an option,
// wherever it stands: a database file so named, or statements that begin
// with a comment, are handed to it as themselves.
TEST_F(MessagesTest, TheShellTakesAFileOrStatementsThatBeginWithADashAsThemselves) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 shell";
    if (testkit::kSanitizedBuild) GTEST_SKIP() << "the sqlite3 shell cannot load the extension of a sanitized build";
    fs::copy_file(firm, folder.Path() / "-init");
    const Finished finished =
        RunOrlanIn(folder.Path(), {"db", "shell", "--db", "sqlite:-init", "-- the companies\nSELECT COUNT(*) FROM Company"});
    EXPECT_EQ(finished.exitCode, 0) << finished.output;
    EXPECT_EQ(finished.output, "1\n");
}

}  // namespace
}  // namespace orlan::host
