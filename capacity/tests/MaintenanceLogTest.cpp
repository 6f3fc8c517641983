#include <gtest/gtest.h>

#include "AvailabilityFixture.h"
#include "orlan/value/Clock.h"

namespace CapacityPlanner::testing {

// The class's private log writer, for the tests.
class MaintenanceLogAccess {
public:
    static void Write(clsAvailability& availability, const std::string& table, const std::string& objectID,
                      const std::string& key, const std::string& effectiveDate, const std::string& newValue) {
        availability.WriteMaintenanceLog(table, objectID, key, effectiveDate, newValue);
    }
};

namespace {

using orlan::Variant;

const orlan::Date kNow = orlan::JoinDate({2024, 5, 6, 9, 15, 0});

class MaintenanceLogTest : public AvailabilityTest {
protected:
    void Write(const std::string& table, const std::string& objectID, const std::string& key,
               const std::string& effectiveDate, const std::string& newValue) {
        MaintenanceLogAccess::Write(availability, table, objectID, key, effectiveDate, newValue);
    }
    std::vector<Values> EmployeeLog() const {
        return RowsOf("SELECT * FROM EmployeeMaintenanceLog ORDER BY MaintenanceDateTime, ObjectID");
    }
    orlan::Date SecondsLater(int seconds) const { return orlan::Date(kNow.Serial() + seconds / 86400.0); }

    std::shared_ptr<orlan::ManualClock> clock = std::make_shared<orlan::ManualClock>(kNow);
    orlan::ScopedClock scopedClock{clock};
};

TEST_F(MaintenanceLogTest, AnEmployeeRowIsAnAddOfAllFieldsWithTheEffectiveDateOfTheObjectsThatCarryOne) {
    Write("EmployeeMaintenanceLog", "SYSFM005", "E1", "01/07/2024", "01/07/2024");
    Write("EmployeeMaintenanceLog", "HRMFM001", "E2", "01/07/2024", std::string(300, 'x'));
    Write("EmployeeMaintenanceLog", "HRMFM038", "E'3", "02/07/2024", "   ");
    const auto rows = EmployeeLog();
    ASSERT_EQ(rows.size(), 3u);
    const Values& change = rows[2];
    EXPECT_EQ(orlan::CStr(change.at("EmployeeNumber")), "E1");
    EXPECT_EQ(orlan::CDate(change.at("EmployeeEffectiveDate")), D(2024, 7, 1));
    EXPECT_EQ(orlan::CDate(change.at("MaintenanceDateTime")), kNow);
    EXPECT_EQ(orlan::CStr(change.at("MaintenanceOption")), "Add");
    EXPECT_EQ(orlan::CStr(change.at("FieldName")), "All Fields");
    EXPECT_EQ(orlan::CStr(change.at("SystemUserID")), "tester");
    EXPECT_EQ(orlan::CStr(change.at("NewFieldValue")), "01/07/2024");
    // Another object's row dates from the zero date; a long value keeps its first 255 characters.
    EXPECT_TRUE(orlan::CDate(rows[0].at("EmployeeEffectiveDate")).IsZero());
    EXPECT_EQ(orlan::CStr(rows[0].at("NewFieldValue")), std::string(255, 'x'));
    // A blank value is left unset.
    EXPECT_EQ(orlan::CDate(rows[1].at("EmployeeEffectiveDate")), D(2024, 7, 2));
    EXPECT_TRUE(rows[1].at("NewFieldValue").IsNull());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(MaintenanceLogTest, ACalendarRowCarriesTheCalendarTheCompanyAndTheDayOfACalendarChange) {
    Write("WorkCalendarMaintenanceLog", "SYSFM005", "12", "03/07/2024", "changed");
    Write("WorkCalendarMaintenanceLog", "SYSFM006", "13", "03/07/2024", "");
    const auto rows = RowsOf("SELECT * FROM WorkCalendarMaintenanceLog ORDER BY WorkCalendarID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(orlan::CLng(rows[0].at("WorkCalendarID")), 12);
    EXPECT_EQ(orlan::CDate(rows[0].at("WorkCalendarDay")), D(2024, 7, 3));
    EXPECT_EQ(orlan::CLng(rows[0].at("CompanyID")), 1);
    EXPECT_EQ(orlan::CStr(rows[0].at("ObjectID")), "SYSFM005");
    EXPECT_EQ(orlan::CStr(rows[0].at("NewFieldValue")), "changed");
    EXPECT_TRUE(orlan::CDate(rows[1].at("WorkCalendarDay")).IsZero());
    EXPECT_TRUE(rows[1].at("NewFieldValue").IsNull());
}

TEST_F(MaintenanceLogTest, ARefusedDuplicateIsWrittenASecondLater) {
    Write("EmployeeMaintenanceLog", "SYSFM005", "E1", "01/07/2024", "first");
    Write("EmployeeMaintenanceLog", "SYSFM005", "E1", "01/07/2024", "second");
    const auto rows = EmployeeLog();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(orlan::CDate(rows[1].at("MaintenanceDateTime")), SecondsLater(1));
    EXPECT_EQ(orlan::CStr(rows[1].at("NewFieldValue")), "second");
    EXPECT_EQ(clock->SleptMilliseconds(), 1000);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(MaintenanceLogTest, ADuplicateIsTriedFiveTimesMoreThenReportedOnce) {
    for (int second = 0; second <= 5; ++second)
        Insert("EmployeeMaintenanceLog", {{"EmployeeNumber", "E1"}, {"ObjectID", "SYSFM005"},
                                          {"FieldName", "All Fields"}, {"MaintenanceDateTime", SecondsLater(second)}});
    Write("EmployeeMaintenanceLog", "SYSFM005", "E1", "01/07/2024", "lost");
    EXPECT_EQ(Count("EmployeeMaintenanceLog"), 6);
    EXPECT_EQ(clock->SleptMilliseconds(), 5000);
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, "COMCL032-001");
    EXPECT_EQ(log[0].description.rfind("COMCL032-001:- ", 0), 0u);
    EXPECT_EQ(log[0].description.find("\r\n"), std::string::npos);
    EXPECT_NE(log[0].detail.find("EmployeeMaintenanceLog"), std::string::npos);
}

TEST_F(MaintenanceLogTest, AnotherFailureIsReportedOnceWithoutWaiting) {
    Write("EmployeeMaintenanceLog", "SYSFM005", "E1", "not a date", "x");
    EXPECT_EQ(Count("EmployeeMaintenanceLog"), 0);
    EXPECT_EQ(clock->SleptMilliseconds(), 0);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL032-001"}));
}

}  // namespace
}  // namespace CapacityPlanner::testing
