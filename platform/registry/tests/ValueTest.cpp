#include <vector>

#include "RegistryFixture.h"

namespace orlan::registry::testing {
namespace {

struct StoredValue {
    const char* description;
    const char* name;
    std::uint32_t type;
    Bytes data;
    const char* lineInFile;  // how the value reads in the hive file
};

std::vector<StoredValue> EveryKindOfValue() {
    Bytes longBinary;
    for (int i = 0; i < 60; ++i) longBinary.push_back(static_cast<std::uint8_t>(i * 7));
    return {
        {"text", "InstallDirectory", REG_SZ, TextBytes("C:\\Orlan\\OrlanNavigation.accde"),
         "\"InstallDirectory\"=\"C:\\\\Orlan\\\\OrlanNavigation.accde\""},
        {"text with quotes and accents", "Title", REG_SZ, TextBytes("Zoë's \"Orlan\""),
         "\"Title\"=\"Zoë's \\\"Orlan\\\"\""},
        {"empty text", "Empty", REG_SZ, TextBytes(""), "\"Empty\"=\"\""},
        {"default value", "", REG_SZ, TextBytes("default"), "@=\"default\""},
        {"text without its terminating zero", "NoZero", REG_SZ, BytesOf("abc"), "\"NoZero\"=hex(1):61,62,63"},
        {"text over two lines", "Lines", REG_SZ, TextBytes("a\r\nb"), "\"Lines\"=hex(1):61,0d,0a,62,00"},
        {"text that is not UTF-8", "Latin1", REG_SZ, TextBytes("caf\xE9"), "\"Latin1\"=hex(1):63,61,66,e9,00"},
        {"expandable text", "Path", REG_EXPAND_SZ, TextBytes("%HOME%"), "\"Path\"=hex(2):25,48,4f,4d,45,25,00"},
        {"binary", "Blob", REG_BINARY, Bytes{0x00, 0xff, 0x10}, "\"Blob\"=hex:00,ff,10"},
        {"empty binary", "Nothing", REG_BINARY, Bytes{}, "\"Nothing\"=hex:"},
        // Long data continues on the next line after a backslash.
        {"long binary", "Long", REG_BINARY, longBinary,
         "\"Long\"=hex:00,07,0e,15,1c,23,2a,31,38,3f,46,4d,54,5b,62,69,70,77,7e,85,8c,93,\\"},
        {"32-bit number", "Count", REG_DWORD, Bytes{0x0a, 0, 0, 0}, "\"Count\"=dword:0000000a"},
        {"negative 32-bit number", "Minus", REG_DWORD, Bytes{0xff, 0xff, 0xff, 0xff}, "\"Minus\"=dword:ffffffff"},
        {"number of the wrong size", "Short", REG_DWORD, Bytes{1, 2}, "\"Short\"=hex(4):01,02"},
        {"multi-text", "List", REG_MULTI_SZ, Bytes{'a', 0, 'b', 0, 0}, "\"List\"=hex(7):61,00,62,00,00"},
        {"64-bit number", "Big", REG_QWORD, Bytes{1, 2, 3, 4, 5, 6, 7, 8}, "\"Big\"=hex(b):01,02,03,04,05,06,07,08"},
        {"no type", "None", REG_NONE, Bytes{7}, "\"None\"=hex(0):07"},
        {"name with a backslash", "a\\b\"c", REG_DWORD, Bytes{1, 0, 0, 0}, "\"a\\\\b\\\"c\"=dword:00000001"},
    };
}

using ValueCalls = RegistryTest;

TEST_F(ValueCalls, EveryKindOfValueRoundTripsThroughTheFile) {
    const auto values = EveryKindOfValue();
    {
        Key key = Create(HKEY_CURRENT_USER, "Software\\Orlan");
        for (const auto& value : values)
            ASSERT_EQ(RegSetValueEx(key, value.name, value.type, value.data), ERROR_SUCCESS) << value.description;
    }
    const std::string file = FileText(HKEY_CURRENT_USER);
    Key key = Open(HKEY_CURRENT_USER, "Software\\Orlan");
    for (const auto& value : values) {
        std::uint32_t type = 99;
        Bytes data;
        ASSERT_EQ(RegQueryValueEx(key, value.name, &type, &data), ERROR_SUCCESS) << value.description;
        EXPECT_EQ(type, value.type) << value.description;
        EXPECT_EQ(data, value.data) << value.description;
        EXPECT_NE(file.find(std::string(value.lineInFile) + "\n"), std::string::npos)
            << value.description << " in\n" << file;
    }
}

TEST_F(ValueCalls, ValuesEnumerateInTheOrderTheyWereCreated) {
    Key key = Create(HKEY_CURRENT_USER, "Software\\Orlan");
    ASSERT_EQ(WriteText(key, "Zeta", "1"), ERROR_SUCCESS);
    ASSERT_EQ(WriteNumber(key, "Alpha", 2), ERROR_SUCCESS);
    ASSERT_EQ(WriteText(key, "ZETA", "3"), ERROR_SUCCESS);  // replaces Zeta, keeping its spelling

    std::vector<std::string> names;
    std::string name;
    std::uint32_t type = 0;
    Bytes data;
    std::uint32_t index = 0;
    for (; RegEnumValue(key, index, name, &type, &data) == ERROR_SUCCESS; ++index) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Alpha"}));
    EXPECT_EQ(RegEnumValue(key, index, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(ReadText(key, "zeta"), "3");
}

TEST_F(ValueCalls, MissingAndDeletedValuesAnswerNotFound) {
    Key key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlan");
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Server", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(key, "Server"), ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(WriteText(key, "Server", "db01"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "SERVER"), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(key, "Server"), std::nullopt);
    EXPECT_EQ(FileText(HKEY_LOCAL_MACHINE).find("Server"), std::string::npos);
}

// The look-up routines ask for the type and size first, then read into a
// buffer of that size.
TEST_F(ValueCalls, TheBufferFormAnswersTheSizeAndAsksForMoreRoom) {
    Key key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\OrlanSales");
    ASSERT_EQ(WriteText(key, "Server", "db01"), ERROR_SUCCESS);

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Server", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 5u);

    std::vector<std::uint8_t> buffer(size);
    std::uint32_t room = 3;
    EXPECT_EQ(RegQueryValueEx(key, "Server", &type, buffer.data(), &room), ERROR_MORE_DATA);
    EXPECT_EQ(room, 5u);
    room = size;
    ASSERT_EQ(RegQueryValueEx(key, "Server", &type, buffer.data(), &room), ERROR_SUCCESS);
    EXPECT_EQ(buffer, TextBytes("db01"));
    EXPECT_EQ(RegQueryValueEx(key, "Server", &type, buffer.data(), nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(ValueCalls, TypedReadsAnswerOnlyTheirOwnType) {
    Key key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orlan");
    ASSERT_EQ(WriteText(key, "Title", "Orlansuite System"), ERROR_SUCCESS);
    ASSERT_EQ(WriteNumber(key, "Theme", -2), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Expandable", REG_EXPAND_SZ, TextBytes("%HOME%")), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Binary", REG_BINARY, BytesOf("1234")), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "NumberAsText", REG_SZ, TextBytes("7")), ERROR_SUCCESS);

    // WriteText stores the terminating zero, as the classic call is asked to.
    std::uint32_t type = 0;
    Bytes raw;
    ASSERT_EQ(RegQueryValueEx(key, "Title", &type, &raw), ERROR_SUCCESS);
    EXPECT_EQ(raw, TextBytes("Orlansuite System"));

    EXPECT_EQ(ReadText(key, "title"), "Orlansuite System");
    EXPECT_EQ(ReadNumber(key, "Theme"), -2);
    EXPECT_EQ(ReadText(key, "Theme"), std::nullopt);
    EXPECT_EQ(ReadText(key, "Expandable"), std::nullopt);
    EXPECT_EQ(ReadText(key, "Binary"), std::nullopt);
    EXPECT_EQ(ReadNumber(key, "Binary"), std::nullopt) << "four bytes of another type are no number";
    EXPECT_EQ(ReadNumber(key, "NumberAsText"), std::nullopt);
    EXPECT_EQ(ReadText(key, "Missing"), std::nullopt);
}

// A text written by another program without its terminating zero must reach
// the routines on top byte for byte: they drop its last character themselves.
TEST_F(ValueCalls, TextWithoutItsZeroReadsBackRaw) {
    Key key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBC.INI\\OrlanSales");
    ASSERT_EQ(RegSetValueEx(key, "Server", REG_SZ, BytesOf("db01")), ERROR_SUCCESS);

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Server", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4u);
    Bytes data;
    ASSERT_EQ(RegQueryValueEx(key, "Server", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, BytesOf("db01"));
    EXPECT_EQ(ReadText(key, "Server"), "db01");
}

TEST_F(ValueCalls, NamesWithControlCharactersAreRefused) {
    Key key = Create(HKEY_CURRENT_USER, "Software\\Orlan");
    EXPECT_EQ(WriteText(key, "Two\nLines", "x"), ERROR_INVALID_PARAMETER);
    Key bad;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tab\there", KEY_ALL_ACCESS, bad), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace orlan::registry::testing
