#pragma once

#include <string>
#include <vector>

#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace BillingEngine::testing {

using Row = orlan::testkit::TestRow;
using Values = orlan::testkit::ReadRow;

inline orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// A value as a test compares it: "Null", "True" or "False" for a flag, else its text.
inline std::string Shown(const orlan::Variant& value) {
    if (value.IsNull()) return "Null";
    if (value.IsBoolean()) return orlan::CBool(value) ? "True" : "False";
    return orlan::CStr(value);
}
// A stored flag (0 or 1, or Null) as "True", "False" or "Null".
inline std::string FlagShown(const orlan::Variant& flag) {
    return flag.IsNull() ? "Null" : orlan::CBool(flag) ? "True" : "False";
}

// A test of the component on a fresh database, with the caller context of
// user "tester", PID 4242 and company 1 on the test's connection.
class BillingTest : public orlan::testkit::ComponentTest {
protected:
    explicit BillingTest(orlan::testkit::TestDatabase::SqliteStorage storage =
                             orlan::testkit::TestDatabase::SqliteStorage::Memory);

    long Count(const std::string& table, const std::string& where = "1 = 1") const;
    // The texts of the message boxes shown so far.
    std::vector<std::string> MessageTexts();
};

}  // namespace BillingEngine::testing
