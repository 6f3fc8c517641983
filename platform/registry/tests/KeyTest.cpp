#include <filesystem>
#include <vector>

#include "RegistryFixture.h"

namespace orlan::registry::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProductKey = "SOFTWARE\\Halvard Systems\\Orlansuite\\V05.7\\Site01\\Prod";

std::vector<std::string> SubkeysOf(const Key& key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t index = 0; RegEnumKeyEx(key, index, name) == ERROR_SUCCESS; ++index) names.push_back(name);
    return names;
}

using KeyCalls = RegistryTest;

TEST_F(KeyCalls, CreateMakesEveryMissingParentAndReportsWhatItDid) {
    Key key;
    std::uint32_t disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductKey, KEY_ALL_ACCESS, key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(key.Path(), kProductKey);

    Key parent = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvard Systems\\Orlansuite\\V05.7", KEY_ALL_ACCESS);
    EXPECT_EQ(SubkeysOf(parent), std::vector<std::string>{"Site01"});

    Key again;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductKey, KEY_ALL_ACCESS, again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    // Creating below an open key is relative to it.
    Key child;
    ASSERT_EQ(RegCreateKeyEx(parent, "Site02\\Test", KEY_READ, child, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(child.Path(), "SOFTWARE\\Halvard Systems\\Orlansuite\\V05.7\\Site02\\Test");
}

TEST_F(KeyCalls, AHandleMayBeOpenedOverItsOwnParent) {
    Create(HKEY_LOCAL_MACHINE, kProductKey);
    Key key = Open(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_ALL_ACCESS);
    ASSERT_EQ(RegOpenKeyEx(key, "Halvard Systems", KEY_ALL_ACCESS, key), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKeyEx(key, "Orlansuite\\V05.7", KEY_ALL_ACCESS, key), ERROR_SUCCESS);
    EXPECT_EQ(key.Path(), "SOFTWARE\\Halvard Systems\\Orlansuite\\V05.7");
    EXPECT_EQ(RegOpenKeyEx(key, "Missing", KEY_READ, key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(KeyCalls, NamesCompareWithoutRegardToCaseAndKeepTheirSpelling) {
    Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\OrlanSales");

    Key key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\odbc\\odbc.ini\\ORLANSALES", KEY_READ, key), ERROR_SUCCESS);
    std::uint32_t disposition = 0;
    Key same;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\odbc\\ODBC.ini\\orlansales\\Extra", KEY_ALL_ACCESS,
                             same, &disposition),
              ERROR_SUCCESS);

    Key odbc = Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI");
    EXPECT_EQ(SubkeysOf(odbc), std::vector<std::string>{"OrlanSales"});
    EXPECT_NE(FileText(HKEY_LOCAL_MACHINE).find("[SOFTWARE\\ODBC\\ODBC.INI\\OrlanSales\\Extra]"), std::string::npos);
}

TEST_F(KeyCalls, SubkeysEnumerateInNameOrderUntilNoMoreItems) {
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"})
        Create(HKEY_CURRENT_USER, std::string("Software\\") + name);
    Key software = Open(HKEY_CURRENT_USER, "Software");
    EXPECT_EQ(SubkeysOf(software), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));
    std::string name;
    EXPECT_EQ(RegEnumKeyEx(software, 4, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(SubkeysOf(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
}

TEST_F(KeyCalls, MissingKeysAnswerNotFound) {
    Key key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", KEY_READ, key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(FileOf(HKEY_LOCAL_MACHINE))) << "a failed look-up must not write the hive";
}

TEST_F(KeyCalls, DeleteKeyRefusesAKeyWithSubkeysAndDeleteTreeTakesThemAll) {
    Create(HKEY_CURRENT_USER, "Software\\Orlan\\Grid\\Layouts");
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Orlan\\Grid"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "software\\orlan\\grid\\layouts"), ERROR_SUCCESS);
    Key grid = Open(HKEY_CURRENT_USER, "Software\\Orlan\\Grid");
    EXPECT_TRUE(SubkeysOf(grid).empty());

    Create(HKEY_CURRENT_USER, "Software\\Orlan\\Grid\\Layouts\\Invoices");
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Orlan"), ERROR_SUCCESS);
    Key software = Open(HKEY_CURRENT_USER, "Software");
    EXPECT_TRUE(SubkeysOf(software).empty());
}

TEST_F(KeyCalls, AHandleToADeletedKeyAnswersKeyDeleted) {
    Key key = Create(HKEY_CURRENT_USER, "Software\\Orlan");
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Orlan"), ERROR_SUCCESS);
    std::uint32_t type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Any", &type, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(WriteText(key, "Any", "x"), ERROR_KEY_DELETED);
}

TEST_F(KeyCalls, AClosedHandleIsInvalid) {
    Key key = Create(HKEY_CURRENT_USER, "Software\\Orlan");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WriteText(key, "Any", "x"), ERROR_INVALID_HANDLE);
    std::string name;
    EXPECT_EQ(RegEnumKeyEx(key, 0, name), ERROR_INVALID_HANDLE);

    Key moved = Create(HKEY_CURRENT_USER, "Software\\Orlan");
    Key target = std::move(moved);
    EXPECT_FALSE(moved.IsOpen());  // a moved-from handle is closed
    EXPECT_EQ(WriteText(target, "Any", "x"), ERROR_SUCCESS);
}

TEST_F(KeyCalls, AHandleOnlyDoesWhatItsRightsAllow) {
    Create(HKEY_LOCAL_MACHINE, kProductKey);
    Key reader = Open(HKEY_LOCAL_MACHINE, kProductKey, KEY_READ);
    EXPECT_EQ(WriteText(reader, "AppTitleBar", "Orlan"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(reader, "AppTitleBar"), ERROR_ACCESS_DENIED);
    Key child;
    EXPECT_EQ(RegCreateKeyEx(reader, "Child", KEY_READ, child), ERROR_ACCESS_DENIED);

    Key writer = Open(HKEY_LOCAL_MACHINE, kProductKey, KEY_WRITE);
    EXPECT_EQ(WriteText(writer, "AppTitleBar", "Orlan"), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(writer, "AppTitleBar"), std::nullopt) << "KEY_WRITE has no right to query";
    EXPECT_EQ(ReadText(reader, "AppTitleBar"), "Orlan");
}

TEST_F(KeyCalls, WritingARootKeyValueIsDenied) {
    EXPECT_EQ(WriteText(HKEY_LOCAL_MACHINE, "Stray", "x"), ERROR_ACCESS_DENIED);
}

// The start-up program's check of rights opens with 0x3F; writing rights on a
// hive that may not be written are refused at the open, reading still works.
TEST_F(KeyCalls, OpeningForWritingADeniedHiveFileIsRefused) {
    Create(HKEY_LOCAL_MACHINE, kProductKey);
    fs::permissions(FileOf(HKEY_LOCAL_MACHINE), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = FileText(HKEY_LOCAL_MACHINE);

    for (std::uint32_t access : {0x3Fu, KEY_WRITE, KEY_ALL_ACCESS, KEY_SET_VALUE}) {
        Key key;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductKey, access, key), ERROR_ACCESS_DENIED) << access;
        EXPECT_FALSE(key.IsOpen());
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductKey, access, key), ERROR_ACCESS_DENIED) << access;
    }
    Key reader;
    std::uint32_t disposition = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProductKey, KEY_READ, reader, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    Key newKey;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", KEY_READ, newKey), ERROR_ACCESS_DENIED);
    // The root handle carries every right, so its writes meet the file's rights.
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(FileText(HKEY_LOCAL_MACHINE), before);

    // The user hive in the same folder is another file.
    Key user;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Orlan", KEY_ALL_ACCESS, user), ERROR_SUCCESS);
}

TEST_F(KeyCalls, ANewHiveInADeniedFolderIsRefused) {
    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
    Key key;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Orlan", KEY_ALL_ACCESS, key), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(HiveIsWritable(HKEY_CURRENT_USER));
}

TEST_F(KeyCalls, HivesAreKeptApart) {
    Key machine = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlan");
    ASSERT_EQ(WriteText(machine, "Where", "machine"), ERROR_SUCCESS);
    Key user = Create(HKEY_CURRENT_USER, "SOFTWARE\\Orlan");
    ASSERT_EQ(WriteText(user, "Where", "user"), ERROR_SUCCESS);

    EXPECT_EQ(ReadText(Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlan"), "Where"), "machine");
    EXPECT_EQ(ReadText(Open(HKEY_CURRENT_USER, "SOFTWARE\\Orlan"), "Where"), "user");
    Key classes;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "SOFTWARE\\Orlan", KEY_READ, classes), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(fs::exists(Folder() / "machine.reg"));
    EXPECT_TRUE(fs::exists(Folder() / "user.reg"));
    EXPECT_FALSE(fs::exists(Folder() / "classes.reg"));
}

}  // namespace
}  // namespace orlan::registry::testing
