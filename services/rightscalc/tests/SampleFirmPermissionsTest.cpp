#include "PermissionsFixture.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Value.h"

namespace RightsCalc::testing {
namespace {

// The front-end recomputes every user's composite permissions of the sample
// firm behind one progress bar.
class SampleFirmPermissionsTest : public PermissionsTest {
protected:
    void SetUp() override {
        orlan::sample::SampleFirmSize size;
        size.employees = 4;
        size.customers = 2;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        orlan::data::Recordset rows;
        rows.Open("SELECT SystemUserID FROM SystemUsers ORDER BY SystemUserID", db.Connection());
        for (; !rows.IsEOF(); rows.MoveNext()) users.push_back(orlan::CStr(rows["SystemUserID"]));
    }

    long Count(const std::string& where) {
        orlan::data::Recordset rows;
        rows.Open("SELECT COUNT(*) FROM SystemCompositeUserPermissions WHERE " + where, db.Connection());
        return orlan::CLng(rows.Fields(0L));
    }

    std::vector<std::string> users;
};

TEST_F(SampleFirmPermissionsTest, EveryUsersTreeIsComputedBehindOneProgressBar) {
    auto progress = std::make_shared<RecordedProgress>();
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(progress);
    permissions.pSetProgressBar(bar);

    // An administrator, four employees and two customer portals.
    ASSERT_EQ(users.size(), 7u);
    permissions.pInitialisePermissionsProgressBar(static_cast<std::int32_t>(users.size()));
    for (const std::string& user : users) permissions.pUpdateComponentCompositePermissions(user);

    // Each tree holds the objects the menus offer. The bar was sized for one user more than
    // walked, and advanced once per object of every tree.
    const long objectRows = Count("ObjectID <> 'COMPNT' AND ObjectID <> 'TYPE'");
    const long menuObjects = objectRows / static_cast<long>(users.size());
    ASSERT_GE(progress->lines.size(), 2u);
    EXPECT_EQ(progress->lines[1], "width " + std::to_string((users.size() + 1) * menuObjects));
    EXPECT_EQ(progress->lines.back(), "update " + std::to_string(objectRows));

    // The administrator may use everything; the sales staff lack one sales form and may
    // enter timesheets by their own permission; a customer portal reads some reports.
    EXPECT_EQ(Count("SystemUserID = 'admin' AND ObjectPermissionFlag = 0"), 0);
    EXPECT_EQ(ComponentFlags("alex.morgan", "SALES"), (Flags{true, true}));
    EXPECT_EQ(FlagsOf("alex.morgan", "SALES", "FORM", "SALFM004").permitted, false);
    EXPECT_EQ(TypeFlags("alex.morgan", "TIMESHEETS", "FORM"), (Flags{true, true}));
    EXPECT_EQ(ComponentFlags("alex.morgan", "FINANCE"), (Flags{false, false}));
    // An accountant, whose name holds a quote.
    EXPECT_EQ(ComponentFlags("chris.o'brien", "FINANCE"), (Flags{true, false}));
    EXPECT_EQ(ComponentFlags("c0001.portal", "INVOICING"), (Flags{true, true}));
    // A reporting group (type 2) grants nothing: its reports stay refused.
    EXPECT_EQ(FlagsOf("alex.morgan", "FINANCE", "REPORT", "FINRP001").permitted, false);
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace RightsCalc::testing
