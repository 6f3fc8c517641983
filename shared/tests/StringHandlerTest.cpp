#include <gtest/gtest.h>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Errors.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace OrlanShared {
namespace {

using namespace modStringHandler;
using orlan::Variant;

// nullptr: the value has no literal there, which raises rather than
// answering an empty text that would break the statement far from the cause.
struct LiteralCase {
    Variant value;
    int code;
    const char* sqlServer;
    const char* access;
    const char* other;
};

TEST(FormatSQLValue, LiteralsByTypeCodeAndDatabaseTypeAndAValueWithoutOneRaises) {
    const orlan::Date july1 = orlan::DateSerial(2019, 7, 1);
    const orlan::Date july1At = orlan::Date(july1.Serial() + orlan::TimeSerial(14, 5, 9).Serial());
    const LiteralCase cases[] = {
        {Variant("O'Brien"), 0, "'O''Brien'", "'O''Brien'", "'O''Brien'"},
        {Variant(""), 0, "''", "''", "''"},
        {Variant(), 0, "''", "''", "''"},
        {Variant::Null(), 0, nullptr, nullptr, nullptr},
        {Variant(true), 0, "1", "True", nullptr},
        {Variant(false), 11, "0", "False", nullptr},
        {Variant(5), 11, "1", "5", nullptr},
        {Variant(12.5), 0, "12.5", "12.5", "12.5"},
        {Variant(1e16), 5, "1E+16", "1E+16", "1E+16"},
        {Variant(42), 3, "42", "42", "42"},
        {Variant(orlan::Currency::FromDouble(19.99)), 6, "19.99", "19.99", "19.99"},
        {Variant("7"), 8, "'7'", "'7'", "'7'"},
        {Variant(july1), 7, "'2019-07-01'", "#2019-07-01#", nullptr},
        {Variant(july1At), 7, "'2019-07-01'", "#2019-07-01#", nullptr},
        {Variant(july1At), 1000, "'2019-07-01 14:05:09'", "#2019-07-01 14:05:09#", nullptr},
        {Variant(july1At), 999, "'14:05:09'", "#14:05:09#", nullptr},
        {Variant(july1), 1001, "'07/01/2019'", "'07/01/2019'", "'07/01/2019'"},
        {Variant("2019-07-01"), 7, "'2019-07-01'", "#2019-07-01#", nullptr},
        {Variant(july1), 0, "'2019-07-01'", "#2019-07-01#", nullptr},
        {Variant("not a date"), 7, nullptr, nullptr, nullptr},
        {Variant("abc"), 5, nullptr, nullptr, nullptr},
    };
    for (const char* dbType : {kSqlServer, kMsAccess, "Oracle"}) {
        Component component("test");
        component.vstrDBtype = dbType;
        for (const auto& c : cases) {
            const char* expected = dbType == std::string(kSqlServer) ? c.sqlServer
                                   : dbType == std::string(kMsAccess) ? c.access
                                                                      : c.other;
            const std::string what = std::string(dbType) + " code " + std::to_string(c.code) + " " + orlan::TypeName(c.value);
            if (expected) {
                EXPECT_EQ(FormatSQLValue(component, c.value, c.code), expected) << what;
            } else {
                EXPECT_THROW(FormatSQLValue(component, c.value, c.code), orlan::RuntimeError) << what;
            }
        }
    }
    Component oracle("test");
    oracle.vstrDBtype = "Oracle";
    try {
        FormatSQLValue(oracle, Variant(july1), 7);
        ADD_FAILURE() << "no error";
    } catch (const orlan::RuntimeError& e) {
        EXPECT_EQ(e.Number(), orlan::err::InvalidProcedureCall);
        EXPECT_NE(e.Description().find("\"Oracle\""), std::string::npos) << e.Description();
    }
}

// Such a literal would be empty (a broken statement) or cut at the NUL (a wrong one).
TEST(FormatSQLValue, ATextHoldingANulAndADateOutsideTheValidDatesRaiseAsTheDatabaseRefusingThem) {
    Component component("test");
    component.vstrDBtype = kSqlServer;
    const orlan::Date yearOne(static_cast<double>(orlan::DaysFromCivil(1, 1, 7)));
    const std::pair<Variant, int> refused[] = {
        {Variant(std::string("a\0b", 3)), 0}, {Variant(std::string("\0", 1)), 8}, {Variant(yearOne), 7},
        {Variant(yearOne), 0},  {Variant(yearOne), 8}, {Variant(yearOne), 1000}, {Variant(-700000.0), 7},
        {Variant(1e10), 999}};
    for (const auto& [value, code] : refused) {
        try {
            FormatSQLValue(component, value, code);
            ADD_FAILURE() << "code " << code << ": no error";
        } catch (const orlan::RuntimeError& e) {
            EXPECT_EQ(e.Number(), orlan::data::dberr::ErrorsInCommand) << code;
            EXPECT_TRUE(e.Description().find("a text literal holds a NUL") != std::string::npos ||
                        e.Description().find("a date literal, ") != std::string::npos)
                << e.Description();
        }
    }
    EXPECT_EQ(FormatSQLValue(component, Variant(yearOne), 5), "-693587") << "as a number it is one";
}

TEST(IsNullOrEmpty, BlankValues) {
    EXPECT_TRUE(IsNullOrEmpty(Variant::Null()));
    EXPECT_TRUE(IsNullOrEmpty(Variant()));
    EXPECT_TRUE(IsNullOrEmpty(Variant("   ")));
    EXPECT_FALSE(IsNullOrEmpty(Variant(0)));
    EXPECT_FALSE(IsNullOrEmpty(Variant("x")));
    EXPECT_FALSE(IsNullOrEmpty(Variant::Missing()));
}

TEST(NullSafeConversions, NullGivesTheEmptyValueOthersConvert) {
    EXPECT_EQ(NzLong(Variant::Null()), 0);
    EXPECT_EQ(NzLong(Variant("2.5")), 2);
    EXPECT_RAISES(NzLong(Variant("letters")), orlan::err::TypeMismatch);
    EXPECT_RAISES(NzInteger(Variant(40000)), orlan::err::Overflow);
    EXPECT_DOUBLE_EQ(NzDouble(Variant::Null()), 0);
    EXPECT_EQ(NzString(Variant::Null()), "");
    EXPECT_EQ(NzString(Variant("")), "");
    EXPECT_EQ(NzString(Variant(true)), "True");
    EXPECT_EQ(NzDate(Variant("")), orlan::Date());
    EXPECT_EQ(NzDate(Variant::Null()), orlan::Date());
    EXPECT_EQ(NzDate(Variant("2019-07-01")), orlan::DateSerial(2019, 7, 1));
    EXPECT_TRUE(StringToVariant("  ").IsNull());
    EXPECT_EQ(StringToVariant(" a ").AsString(), " a ");
}

struct FieldCase {
    const char* text;
    int field;
    const char* delimiter;
    const char* expected;
};

TEST(GetDelimitedField, FieldsCountFromOne) {
    const FieldCase cases[] = {
        {"a|b|c", 1, "|", "a"},  {"a|b|c", 3, "|", "c"},     {"a|b|c", 4, "|", ""},   {"a|b|c", 0, "|", ""},
        {"a||c", 2, "|", ""},    {"a||c", 3, "|", "c"},      {"", 1, "|", ""},        {"abc", 1, "|", "abc"},
        {"aXbxc", 3, "x", "c"},  {"a::b", 2, "::", ":b"},    {"a|b|", 3, "|", ""},    {"a|b", -1, "|", ""},
        {"|", 1, "|", ""},       {"|", 2, "|", ""},          {"|", 3, "|", ""},       {"7.5|120|GST", 3, "|", "GST"},
        // Texts of characters of more than one byte go by characters.
        {"é|ß|c", 2, "|", "ß"},  {"é|ß|c", 3, "|", "c"},     {"éXb", 2, "x", "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDelimitedField(c.text, c.field, c.delimiter), c.expected) << c.text << " field " << c.field;
}

struct BooleanCase {
    Variant value;
    bool expected;
};

TEST(CollectionKeyExists, AnyCaseOfAKeyWhoseItemReadsAsText) {
    KeyedCollection saved;
    saved.Add(Variant(2), "Quantity");
    saved.Add(Variant::Null(), "Notes");
    EXPECT_RAISES(saved.Add(Variant(1), "QUANTITY"), 457);
    EXPECT_EQ(saved.Count(), 2);

    EXPECT_TRUE(CollectionKeyExists(saved, "Quantity"));
    EXPECT_TRUE(CollectionKeyExists(saved, "qUANTITY"));
    EXPECT_FALSE(CollectionKeyExists(saved, "Notes"));  // Null does not read as text
    EXPECT_FALSE(CollectionKeyExists(saved, "Rate"));
    EXPECT_FALSE(CollectionKeyExists(KeyedCollection(), ""));
}

TEST(VariantToBoolean, WhatDoesNotConvertIsFalse) {
    const BooleanCase cases[] = {
        {Variant::Null(), false}, {Variant(), false},      {Variant("letters"), false}, {Variant(-1), true},
        {Variant(5), true},       {Variant("True"), true}, {Variant("false"), false},   {Variant(0), false},
        {Variant(" 2 "), true},   {Variant(0.5), true},    {Variant(true), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariantToBoolean(c.value), c.expected) << orlan::TypeName(c.value);
}

TEST(DoubleToVariant, ZeroStandsForNoValue) {
    EXPECT_TRUE(DoubleToVariant(0).IsNull());
    EXPECT_TRUE(DoubleToVariant(-0.0).IsNull());
    EXPECT_EQ(DoubleToVariant(-0.5), Variant(-0.5));
    EXPECT_EQ(DoubleToVariant(12), Variant(12.0));
}

// For a receiver that takes one text: each value goes into its mark as the
// literal of the caller's database type; a "?" inside a quoted text or name
// or a comment is no mark; marks and values must pair up, and a value with no
// literal raises as the formatter does.
TEST(WrittenWithLiterals, WritesEachValueIntoItsMark) {
    Component component("WrittenWithLiteralsTest");
    component.vstrDBtype = "SQL Server";
    struct Case {
        orlan::data::Statement statement;
        const char* expected;
    };
    const Case cases[] = {
        {{"SELECT ? AS Expr1, ? AS Expr2 WHERE a = ?", {"tester", 4242, "O'Neil"}},
         "SELECT 'tester' AS Expr1, 4242 AS Expr2 WHERE a = 'O''Neil'"},
        {{"WHERE d <= ? AND t = 'why?' AND \"odd?name\" = ?", {orlan::DateSerial(2024, 1, 31), true}},
         "WHERE d <= '2024-01-31' AND t = 'why?' AND \"odd?name\" = 1"},
        {{"WHERE t = 'it''s?' AND n = ? -- and m = ?", {7}}, "WHERE t = 'it''s?' AND n = 7 -- and m = ?"},
        {{"SELECT 1", {}}, "SELECT 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(support::WrittenWithLiterals(component, c.statement), c.expected) << c.expected;
    EXPECT_THROW(support::WrittenWithLiterals(component, {"WHERE a = ? AND b = ?", {1}}), orlan::RuntimeError);
    EXPECT_THROW(support::WrittenWithLiterals(component, {"WHERE a = ?", {1, 2}}), orlan::RuntimeError);
    EXPECT_THROW(support::WrittenWithLiterals(component, {"WHERE a = ?", {Variant::Null()}}), orlan::RuntimeError);
}

}  // namespace
}  // namespace OrlanShared
