/*
 * Tests the hive files themselves: the text they are read from and written as, the problems
 * reported for broken ones, their permissions and limits, how often they are parsed, writers at
 * the same time, and the paths chosen from the environment. Many tests put a text in place with
 * WriteFile and then look at it through the registry calls, HiveFileProblem or FileText. The last
 * test has a fixture of its own, because it changes environment variables that belong to the whole
 * process.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>

#include <filesystem>
#include <thread>
#include <vector>

#include "HiveTree.h"
#include "RegistryFixture.h"
#include "orlan/value/Text.h"

namespace orlan::registry::testing {
namespace {

namespace fs = std::filesystem;

using HiveFile = RegistryTest;

// One file brings together a byte order mark, CRLF line ends, a header line, indented comments,
// spaces around the equals sign, and sections with and without the hive's name in front. The W
// after \xBF is no hex digit, so the escape ends before it.
TEST_F(HiveFile, AHandWrittenFileReadsWithEscapesCommentsAndContinuations) {
    WriteFile(HKEY_LOCAL_MACHINE,
              "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
              "; the installation\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Halvard Systems\\Orlansuite]\r\n"
              "  ; indented comment\r\n"
              "\"InstallDirectory\"=\"C:\\\\Program Files\\\\Halvard\\\\OrlanNavigation.accde\"\r\n"
              "\"AppTitleBar\" = \"Orlan \\\"Live\\\"\"\r\n"
              "\"HandPath\"=\"C:\\Orlan\"\r\n"
              "@=\"default\"\r\n"
              "\"Count\"=DWORD:A\r\n"
              "\"Blob\"=hex:01, 02,\\\r\n"
              "    03\r\n"
              "\"Expand\"=hex(2):25,00\r\n"
              "\"Big\"=hex(b):01,00,00,00,00,00,00,00\r\n"
              "[SOFTWARE\\ODBC\\ODBC.INI\\OrlanSales]\r\n"
              "\"Server\"=\"db01\"\r\n"
              "[SOFTWARE\\Empty]\r\n");
    // If the file did not parse, each read below would fail for that one reason, so the test stops
    // here and shows the problem.
    ASSERT_EQ(HiveFileProblem(HKEY_LOCAL_MACHINE), "");

    Key key = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvard Systems\\Orlansuite");
    // Four backslashes in this source are two in the file, and the reader makes one of them.
    EXPECT_EQ(ReadText(key, "InstallDirectory"), "C:\\Program Files\\Halvard\\OrlanNavigation.accde");
    EXPECT_EQ(ReadText(key, "AppTitleBar"), "Orlan \"Live\"");
    EXPECT_EQ(ReadText(key, "HandPath"), "C:\\Orlan") << "a lone backslash stands for itself";
    EXPECT_EQ(ReadText(key, ""), "default");
    // The type name is in upper case and the number has a single hexadecimal digit, A, which is
    // 10.
    EXPECT_EQ(ReadNumber(key, "Count"), 10);
    std::uint32_t type = 0;
    Bytes data;
    ASSERT_EQ(RegQueryValueEx(key, "Blob", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // The backslash at the end of the line carries the value on to the next one, so 03 belongs to
    // it.
    EXPECT_EQ(data, (Bytes{1, 2, 3}));
    ASSERT_EQ(RegQueryValueEx(key, "Expand", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    // The type in brackets is hexadecimal: b is 11, the number of REG_QWORD.
    ASSERT_EQ(RegQueryValueEx(key, "Big", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_QWORD);
    EXPECT_EQ(data.size(), 8u);

    EXPECT_EQ(ReadText(Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\OrlanSales"), "Server"), "db01");
    Key empty;
    // A section without values still makes a key.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Empty", KEY_READ, empty), ERROR_SUCCESS);
}

TEST_F(HiveFile, TheProgramWritesAPlainReadableFile) {
    {
        Key key = Create(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\16.0\\Common\\General");
        ASSERT_EQ(WriteNumber(key, "ShownOptIn", 1), ERROR_SUCCESS);
        ASSERT_EQ(WriteText(key, "", "x"), ERROR_SUCCESS);
        // This key has neither values nor subkeys, so it needs a section of its own or it would be
        // gone at the next read. Parents such as 16.0 get none, because the paths below them imply
        // them.
        Create(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\16.0\\FirstRun");
        Key location = Create(HKEY_CURRENT_USER,
                              "Software\\Microsoft\\Office\\16.0\\Access\\Security\\Trusted Locations\\Location0");
        // The text itself holds doubled backslashes; each one is escaped, so a pair becomes four
        // in the file.
        ASSERT_EQ(WriteText(location, "Path", "C:\\\\Program Files\\\\Halvard\\\\"), ERROR_SUCCESS);
    }
    // Sections come in name order, Access before Common before FirstRun, although Access was
    // created last. Values keep the order they were created in, so the default value, written as
    // @, comes second.
    EXPECT_EQ(FileText(HKEY_CURRENT_USER),
              "; Orlansuite registry: HKEY_CURRENT_USER\n"
              "\n"
              "[Software\\Microsoft\\Office\\16.0\\Access\\Security\\Trusted Locations\\Location0]\n"
              "\"Path\"=\"C:\\\\\\\\Program Files\\\\\\\\Halvard\\\\\\\\\"\n"
              "\n"
              "[Software\\Microsoft\\Office\\16.0\\Common\\General]\n"
              "\"ShownOptIn\"=dword:00000001\n"
              "@=\"x\"\n"
              "\n"
              "[Software\\Microsoft\\Office\\16.0\\FirstRun]\n");
}

// Written plainly, [-Dash\Sub] would read as a deletion, and a leading HKEY_CURRENT_USER would be
// taken for the hive's own name and dropped. The hive's name in front keeps both readings away.
TEST_F(HiveFile, KeysNamedLikeADeletionOrTheHiveItselfAreWrittenSoThatTheyReadBack) {
    for (const char* path : {"-Dash\\Sub", "HKEY_CURRENT_USER\\Inner", "hkey_current_user"})
        ASSERT_EQ(WriteText(Create(HKEY_CURRENT_USER, path), "Name", path), ERROR_SUCCESS) << path;
    const std::string text = FileText(HKEY_CURRENT_USER);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\-Dash\\Sub]"), std::string::npos) << text;
    // Read again from the file alone, as another process reads it.
    WriteFile(HKEY_CURRENT_USER, text);
    ASSERT_EQ(HiveFileProblem(HKEY_CURRENT_USER), "") << text;
    // Each value holds the path of its key, so a key that came back under another path would show.
    for (const char* path : {"-Dash\\Sub", "HKEY_CURRENT_USER\\Inner", "hkey_current_user"})
        EXPECT_EQ(ReadText(Open(HKEY_CURRENT_USER, path), "Name"), path);
}

TEST_F(HiveFile, AFileThatDoesNotParseIsReportedAndNeverOverwritten) {
    struct Broken {
        const char* text;
        const char* problem;
    };
    const Broken cases[] = {
        {"[SOFTWARE\\Orlan]\n\"Name\"=\"unclosed\n", "line 2: a quoted text is not closed"},
        {"\"Name\"=\"x\"\n", "line 1: a value before the first [key] section"},
        {"[SOFTWARE\\Orlan\n", "line 1: a section must end with ]"},
        {"[SOFTWARE]\n\"Count\"=dword:123456789\n", "line 2: bad dword"},
        {"[SOFTWARE]\n\"Blob\"=hex:01,zz\n", "line 2: bad hex byte"},
        {"[SOFTWARE]\n\n\"Blob\"=hex:01,\\\n", "line 3: the file ends inside a continued value"},
        {"[SOFTWARE]\nName=x\n", "line 2: expected a [key] section, a value or a ; comment"},
        {"[-SOFTWARE\\Orlan]\n", "line 1: deleting keys is not written in a hive file"},
        {"[SOFTWARE]\n\"Name\"=-\n", "line 2: deleting values is not written in a hive file"},
    };
    for (const auto& broken : cases) {
        WriteFile(HKEY_LOCAL_MACHINE, broken.text);
        EXPECT_EQ(HiveFileProblem(HKEY_LOCAL_MACHINE), broken.problem) << broken.text;
        Key key;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, key), ERROR_BADDB);
        // Creating must fail like opening: a change starts from the parsed tree, and storing one
        // made from a half-read file would drop the rest of what was written by hand.
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", KEY_ALL_ACCESS, key), ERROR_BADDB);
        EXPECT_EQ(FileText(HKEY_LOCAL_MACHINE), broken.text);
    }
}

TEST_F(HiveFile, AMissingFileIsAnEmptyHive) {
    Key key;
    // No file was written before this, so the root has no keys: a path is not found, and
    // enumeration ends at index 0 already.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Access.Application.16\\shell\\Open\\command", KEY_READ, key),
              ERROR_FILE_NOT_FOUND);
    std::string name;
    EXPECT_EQ(RegEnumKeyEx(HKEY_CLASSES_ROOT, 0, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(HiveFileProblem(HKEY_CLASSES_ROOT), "");
}

// The machine hive may hold the database password: no one but its owner reads a hive file.
TEST_F(HiveFile, FilesAreForTheirOwnerAloneAndAWriteClearsWhatACutShortWriteLeft) {
    // With a umask of 0 the system takes no permission bits away, so the narrow rights checked
    // below have to come from the hive code. The umask holds for the whole process and is put back
    // after the last write.
    const mode_t saved = ::umask(0);
    Key key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlan");
    EXPECT_EQ(fs::status(FileOf(HKEY_LOCAL_MACHINE)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The file is opened to group and others here, and the next write has to narrow it again.
    fs::permissions(FileOf(HKEY_LOCAL_MACHINE), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                    fs::perms::others_read);
    WriteFile(HKEY_LOCAL_MACHINE, FileText(HKEY_LOCAL_MACHINE));
    // A leftover named like a temporary file of this hive must be gone after the next write, while
    // notes.txt, which has nothing to do with the hive, must stay.
    std::ofstream(Folder() / ".machine.reg.4242-0.tmp") << "[SOFTWARE]\n\"DatabaseLoginPassword\"=\"half\"\n";
    std::ofstream(Folder() / "notes.txt") << "kept";
    ASSERT_EQ(WriteText(key, "DatabaseLoginPassword", "s3cret"), ERROR_SUCCESS);
    ::umask(saved);
    EXPECT_EQ(fs::status(FileOf(HKEY_LOCAL_MACHINE)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(Folder())) files.push_back(entry.path().filename().string());
    // A directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"machine.reg", "notes.txt"}));
}

TEST_F(HiveFile, KeysPastTheDepthLimitAreRefusedAndADeepTreeGoesWithoutRecursion) {
    std::string deep = "[a";
    for (int level = 1; level < 20000; ++level) deep += "\\a";
    WriteFile(HKEY_LOCAL_MACHINE, deep + "]\n");
    EXPECT_EQ(HiveFileProblem(HKEY_LOCAL_MACHINE), "line 1: a key path deeper than 512 levels");
    Key key;
    // The file is refused as a whole, so even a key one level deep cannot be created in it.
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS, key), ERROR_BADDB);

    // Without its file the hive is empty again, and the exact limit can be tried.
    fs::remove(FileOf(HKEY_LOCAL_MACHINE));
    std::string path = "a";
    // The path starts with one part, so counting from 1 gives exactly 512, which is allowed; the
    // part added below is the 513th.
    for (std::size_t level = 1; level < kMaxKeyDepth; ++level) path += "\\a";
    Create(HKEY_LOCAL_MACHINE, path);
    EXPECT_EQ(HiveFileProblem(HKEY_LOCAL_MACHINE), "");
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path + "\\one too many", KEY_ALL_ACCESS, key), ERROR_INVALID_PARAMETER);

    // The tree is built from KeyNode directly, because the registry calls stop at 512 levels. If
    // each node's destructor destroyed its children by nested calls, 200000 levels would need as
    // many stack frames.
    auto root = std::make_unique<KeyNode>("");
    KeyNode* node = root.get();
    for (int level = 0; level < 200000; ++level) node = &node->SubkeyFor("k");
    root.reset();  // no stack overflow
}

TEST_F(HiveFile, ValuesAndFilesPastTheirLimitsAreRefusedClearly) {
    Key key = Create(HKEY_CURRENT_USER, "Software\\Orlan");
    // A value of exactly the limit must be stored and come back whole; one byte more is refused.
    const Bytes largest(kMaxValueBytes, 0x41);
    EXPECT_EQ(RegSetValueEx(key, "Largest", REG_BINARY, largest), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "TooLarge", REG_BINARY, Bytes(kMaxValueBytes + 1, 0x41)), ERROR_INVALID_PARAMETER);
    Bytes read;
    EXPECT_EQ(RegQueryValueEx(key, "Largest", nullptr, &read), ERROR_SUCCESS);
    EXPECT_EQ(read, largest);

    // The same limit holds on reading, where a text one byte past 1 << 20, or 1048576, makes the
    // whole file unreadable.
    WriteFile(HKEY_LOCAL_MACHINE, "[SOFTWARE]\n\"Big\"=\"" + std::string(kMaxValueBytes + 1, 'x') + "\"\n");
    EXPECT_EQ(HiveFileProblem(HKEY_LOCAL_MACHINE), "line 2: a value larger than 1048576 bytes");
    // 10 << 20 characters exceed the file limit of 8 << 20. That problem is reported without a
    // line and ahead of the value's own limit, which this text breaks as well.
    const std::string huge = "[SOFTWARE]\n\"Huge\"=\"" + std::string(10 << 20, 'x') + "\"\n";
    WriteFile(HKEY_LOCAL_MACHINE, huge);
    EXPECT_EQ(HiveFileProblem(HKEY_LOCAL_MACHINE), "the file is larger than 8388608 bytes");
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", KEY_ALL_ACCESS, key), ERROR_BADDB);
    EXPECT_EQ(FileText(HKEY_LOCAL_MACHINE), huge);
}

// A start reads some forty values: the file must not be parsed for each.
TEST_F(HiveFile, EachVersionOfAFileIsParsedOnceHoweverManyValuesAreRead) {
    std::string text = "[SOFTWARE\\Orlan]\n";
    for (int value = 0; value < 40; ++value) text += "\"V" + std::to_string(value) + "\"=dword:00000001\n";
    WriteFile(HKEY_LOCAL_MACHINE, text);
    // The counter runs for the whole process, so parses made before this point are subtracted.
    const std::size_t before = HiveParseCount();
    // The handle is opened with all rights because WriteNumber uses it further down. The open and
    // the forty reads together may cost one parse.
    Key key = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlan", KEY_ALL_ACCESS);
    for (int value = 0; value < 40; ++value) EXPECT_EQ(ReadNumber(key, "V" + std::to_string(value)), 1);
    EXPECT_EQ(HiveParseCount() - before, 1u);

    ASSERT_EQ(WriteNumber(key, "V0", 2), ERROR_SUCCESS);
    for (int value = 0; value < 40; ++value) ReadNumber(key, "V" + std::to_string(value));
    EXPECT_EQ(HiveParseCount() - before, 2u) << "the change parses once, and what it wrote is read without parsing";
    EXPECT_EQ(ReadNumber(key, "V0"), 2);

    // An edit by hand in place, at the same size, is seen at once.
    WriteFile(HKEY_LOCAL_MACHINE, Replace(FileText(HKEY_LOCAL_MACHINE), "dword:00000002", "dword:00000003"));
    // Comparing file sizes alone would miss this edit and still answer 2.
    EXPECT_EQ(ReadNumber(key, "V0"), 3);
    EXPECT_EQ(HiveParseCount() - before, 3u);
}

// Each write reads the file and replaces it; writers must not lose each other's changes.
TEST_F(HiveFile, WritersAtTheSameTimeLoseNothing) {
    // Four writers with 25 values each make 100 different names, so a change that one writer
    // overwrote shows up as a missing value.
    constexpr int kWriters = 4;
    constexpr int kValuesEach = 25;
    Create(HKEY_CURRENT_USER, "Software\\Orlan");
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([writer] {
            Key key;
            // A failed ASSERT returns from this lambda only: its writer stops, the others go on,
            // and the count at the end fails too.
            ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Orlan", KEY_ALL_ACCESS, key), ERROR_SUCCESS);
            for (int value = 0; value < kValuesEach; ++value)
                ASSERT_EQ(WriteNumber(key, "W" + std::to_string(writer) + "V" + std::to_string(value), value),
                          ERROR_SUCCESS);
        });
    }
    // The count makes sense only after each writer has finished, and a std::thread destroyed while
    // joinable would end the program.
    for (auto& thread : writers) thread.join();
    Key key = Open(HKEY_CURRENT_USER, "Software\\Orlan");
    std::string name;
    // Index 99 must exist and index 100 must not, which together prove exactly 100 values.
    EXPECT_EQ(RegEnumValue(key, kWriters * kValuesEach - 1, name), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumValue(key, kWriters * kValuesEach, name), ERROR_NO_MORE_ITEMS);
}

// The environment is read at every call, so a test (or a host) may move the hives.
class HiveLocation : public ::testing::Test {
protected:
    // Remembers the variables this test changes, with nullopt for one that was not set, so that
    // tests run later in the same process find their environment as it was.
    void SetUp() override {
        for (const char* name : {"ORLAN_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // A variable that was not set is removed again, since getenv tells an empty variable from
        // a missing one.
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    // The values are copies, because the pointer from getenv may no longer hold after a setenv.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(HiveLocation, FilesComeFromTheEnvironmentAtEachCall) {
    ::setenv("ORLAN_REGISTRY_DIR", "/tmp/hives", 1);
    // Only paths are compared here, so these folders need not exist.
    EXPECT_EQ(HiveFilePath(HKEY_LOCAL_MACHINE), "/tmp/hives/machine.reg");
    EXPECT_EQ(HiveFilePath(HKEY_CURRENT_USER), "/tmp/hives/user.reg");
    EXPECT_EQ(HiveFilePath(HKEY_CLASSES_ROOT), "/tmp/hives/classes.reg");

    ::unsetenv("ORLAN_REGISTRY_DIR");
    ::setenv("XDG_CONFIG_HOME", "/home/zoe/.conf", 1);
    ::setenv("HOME", "/home/zoe", 1);
    // The machine and classes hives stay in /etc whatever the user's own variables say.
    EXPECT_EQ(HiveFilePath(HKEY_LOCAL_MACHINE), "/etc/orlansuite/machine.reg");
    EXPECT_EQ(HiveFilePath(HKEY_CLASSES_ROOT), "/etc/orlansuite/classes.reg");
    EXPECT_EQ(HiveFilePath(HKEY_CURRENT_USER), "/home/zoe/.conf/orlansuite/user.reg");

    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(HiveFilePath(HKEY_CURRENT_USER), "/home/zoe/.config/orlansuite/user.reg");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    // A relative XDG_CONFIG_HOME counts as not set, as the XDG base directory rules ask. Otherwise
    // the user hive would move with the working directory.
    EXPECT_EQ(HiveFilePath(HKEY_CURRENT_USER), "/home/zoe/.config/orlansuite/user.reg");
}

}  // namespace
}  // namespace orlan::registry::testing
