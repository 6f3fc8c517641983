#include <gtest/gtest.h>

#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

TEST(Text, PiecesCountCharactersFromOne) {
    EXPECT_EQ(Left("Orlan", 3), "Orl");
    EXPECT_EQ(Left("Orlan", 10), "Orlan");
    EXPECT_EQ(Right("Orlan", 2), "an");
    EXPECT_EQ(Mid("Orlan", 2), "rlan");
    EXPECT_EQ(Mid("Orlan", 2, 2), "rl");
    EXPECT_EQ(Mid("Orlan", 9), "");
    EXPECT_EQ(Len("Zoë"), 3);
    EXPECT_EQ(Mid("Zoë Ng", 3, 1), "ë");
    EXPECT_EQ(Right("Zoë", 1), "ë");
    EXPECT_RAISES(Mid("abc", 0), err::InvalidProcedureCall);
    EXPECT_RAISES(Left("abc", -1), err::InvalidProcedureCall);
}

TEST(Text, SearchBinaryAndWithoutRegardToCase) {
    EXPECT_EQ(InStr("Provider=SQLOLEDB.1", "sqloledb"), 0);
    EXPECT_EQ(InStr("Provider=SQLOLEDB.1", "sqloledb", vbTextCompare), 10);
    EXPECT_EQ(InStr(3, "a|b|c", "|"), 4);
    EXPECT_EQ(InStr("", "x"), 0);
    EXPECT_EQ(InStr("abc", ""), 1);
    EXPECT_EQ(InStr("Zoë|x", "|"), 4);
    EXPECT_EQ(InStrRev("a|b|c", "|"), 4);
    EXPECT_EQ(InStrRev("a|b|c", "|", 3), 2);
    EXPECT_TRUE(ContainsNoCase("ODBC;dsn=Sales", "DSN="));
}

TEST(Text, ReplaceTrimCaseAndSplit) {
    EXPECT_EQ(Replace("O'Brien's", "'", "''"), "O''Brien''s");
    EXPECT_EQ(Replace("aXbxc", "x", "-", 1, -1, vbTextCompare), "a-b-c");
    EXPECT_EQ(Replace("aaaa", "a", "b", 1, 2), "bbaa");
    EXPECT_EQ(Replace("abcabc", "a", "z", 2), "bczbc");
    EXPECT_EQ(Trim("  a b \t"), "a b \t");
    EXPECT_EQ(LTrim("  x "), "x ");
    EXPECT_EQ(RTrim("  x "), "  x");
    EXPECT_EQ(UCase("abc1"), "ABC1");
    EXPECT_EQ(LCase("ABC1"), "abc1");
    EXPECT_EQ(StrComp("abc", "ABC", vbTextCompare), 0);
    EXPECT_EQ(StrComp("abc", "abd"), -1);
    EXPECT_EQ(Split("a||c", "|"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(Split("a,b,c", ",", 2), (std::vector<std::string>{"a", "b,c"}));
    EXPECT_TRUE(Split("", ",").empty());
    EXPECT_EQ(Join({"a", "b"}, ", "), "a, b");
    EXPECT_EQ(Space(2) + StringOf(3, '-'), "  ---");
}

TEST(Text, ValReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(Val(" 12 34abc"), 1234);
    EXPECT_DOUBLE_EQ(Val("-1.5e2x"), -150);
    EXPECT_DOUBLE_EQ(Val("abc"), 0);
    EXPECT_DOUBLE_EQ(Val("&HFF"), 255);
    EXPECT_DOUBLE_EQ(Val("1.2.3"), 1.2);
    EXPECT_DOUBLE_EQ(Val("inf"), 0);
    EXPECT_EQ(Chr(65) + Chr(0xEB), "Aë");
    EXPECT_EQ(Asc("ë"), 0xEB);
}

}  // namespace
}  // namespace orlan
