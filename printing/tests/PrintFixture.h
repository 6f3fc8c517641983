#pragma once

#include <string>

#include "PrintLayouts/Application.h"
#include "PrintLayouts/PrintLayouts.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"

namespace PrintLayouts {

// A test of PrintLayouts: a fresh database, the session set up through the
// setters as the front-end does, and the component's state reset after.
class PrintTest : public orlan::testkit::ComponentTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the component connection on the test database.
    void OpenTestDatabase();
    // Company 1 in "AUD" with the currency's format values.
    void AddCompany(const orlan::testkit::TestRow& companyChanges = {},
                    const orlan::testkit::TestRow& currencyChanges = {});
    void Insert(const std::string& table, const orlan::testkit::TestRow& row) {
        orlan::testkit::InsertTestRow(*db.Connection(), table, row);
    }
    // The error-log rows' column as text, in the order written.
    std::vector<std::string> LogColumn(const std::string& column) const;

    Application app;
};

}  // namespace PrintLayouts
