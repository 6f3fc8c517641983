/*
 * Checks the flags that a walk stores against small permission trees built in the test database.
 * The tests cover how types follow objects, how components follow types, which source decides for
 * an object, and what an error leaves behind. The table-driven tests give each case its own user,
 * whose id also describes the case in failure messages. Composite rows start with both flags set,
 * so an expected F proves a write, while an expected T may be the starting value.
 */
#include "PermissionsFixture.h"
#include "RightsCalc/RightsCalc.h"
#include "orlan/value/Value.h"

namespace RightsCalc::testing {
namespace {

using orlan::Variant;
using CompositePermissionsTest = PermissionsTest;

// Short forms for the case tables, where a pair of flags reads {permitted, partial}.
constexpr bool T = true;
constexpr bool F = false;

// One user with one type in one component, so both levels are expected to carry the same flags.
struct TypeCase {
    const char* user;
    std::vector<bool> objects;  // the user's own permission on each object
    Flags type;
    Flags component;
};

// In the mixed case T, F, T makes the type {T, T}. The component then sees a single permitted
// type, which is not a mixture, and becomes partial only because that type is.
TEST_F(CompositePermissionsTest, ATypeIsPermittedByAnyObjectAndPartialWhenMixedOrEmpty) {
    const TypeCase cases[] = {
        {"all permitted", {T, T}, {T, F}, {T, F}},
        {"all refused", {F, F}, {F, F}, {F, F}},
        {"mixed", {T, F, T}, {T, T}, {T, T}},
        {"no objects", {}, {F, T}, {F, T}},
    };
    for (const auto& c : cases) {
        AddType(c.user, "SALES", "FORM");
        for (std::size_t i = 0; i < c.objects.size(); ++i) {
            // Object ids repeat from case to case; the user id keeps the rows and grants apart.
            const std::string object = "SALFM00" + std::to_string(i);
            AddObject(c.user, "SALES", "FORM", object);
            Grant(c.user, object, c.objects[i]);
        }
        permissions.pUpdateComponentCompositePermissions(c.user);
        EXPECT_EQ(TypeFlags(c.user, "SALES", "FORM"), c.type) << c.user;
        EXPECT_EQ(ComponentFlags(c.user, "SALES"), c.component) << c.user;
        for (std::size_t i = 0; i < c.objects.size(); ++i)  // an object's own partial flag stays as it was
            EXPECT_EQ(FlagsOf(c.user, "SALES", "FORM", "SALFM00" + std::to_string(i)), (Flags{c.objects[i], T}))
                << c.user << " " << i;
    }
    // A type whose objects fail to load ends as {F, F}, just like one with all objects refused, so
    // the empty log shows that the flags were really computed.
    EXPECT_TRUE(ErrorLog().empty());
}

// An empty inner list is a type without objects; an empty outer list is a component without types.
struct ComponentCase {
    const char* user;
    std::vector<std::vector<bool>> types;  // each type's objects
    Flags component;
};

// Separates the ways a component becomes partial. In {{F}, {}} both types are refused, but the
// empty one is partial, which gives {F, T}. In {{T}, {F}} neither type is partial, yet they
// disagree, which gives {T, T}.
TEST_F(CompositePermissionsTest, AComponentFollowsItsTypes) {
    const ComponentCase cases[] = {
        {"all permitted, none partial", {{T}, {T, T}}, {T, F}},
        {"all refused", {{F}, {F, F}}, {F, F}},
        {"all refused, one without objects", {{F}, {}}, {F, T}},
        {"no types", {}, {F, T}},
        {"mixed types", {{T}, {F}}, {T, T}},
        {"all permitted, one partial", {{T, F}, {T}}, {T, T}},
    };
    for (const auto& c : cases) {
        // Added directly because the case without types would otherwise have no component row to
        // walk.
        AddComponent(c.user, "FIN");
        for (std::size_t t = 0; t < c.types.size(); ++t) {
            const std::string type = "TYPE" + std::to_string(t);
            AddType(c.user, "FIN", type);
            for (std::size_t o = 0; o < c.types[t].size(); ++o) {
                // The id holds the type and object index, so "FIN01" is object 1 of type 0. Grants
                // are keyed by user and object only, so the id must not repeat under another type.
                const std::string object = "FIN" + std::to_string(t) + std::to_string(o);
                AddObject(c.user, "FIN", type, object);
                Grant(c.user, object, c.types[t][o]);
            }
        }
        permissions.pUpdateComponentCompositePermissions(c.user);
        EXPECT_EQ(ComponentFlags(c.user, "FIN"), c.component) << c.user;
    }
}

struct SourceCase {
    const char* user;
    std::vector<Variant> own;                                             // the user's own rows, in the order added
    std::vector<std::pair<int, std::string>> groups;                      // memberships
    std::vector<std::pair<std::pair<int, std::string>, Variant>> grants;  // group rows for the object
    bool permitted;
};

// Each case sets up one object and compares its permission flag alone. An own refusal with a
// granting group ends as permitted, while own rows T then F without a group end as refused.
TEST_F(CompositePermissionsTest, AnObjectIsPermittedByTheUsersLatestRowOrAGroupOfTypeOne) {
    // The first and last groups share the id "STAFF" and differ only in type. Membership of the
    // type 2 group tests the filter on type 1; a type 2 grant for a type 1 member tests that the
    // join compares types too.
    const std::pair<int, std::string> staff{1, "STAFF"}, managers{1, "MGR"}, reportType{2, "STAFF"};
    const SourceCase cases[] = {
        {"own row grants", {T}, {}, {}, T},
        {"no row at all", {}, {}, {}, F},
        {"refused by own row, granted by a group", {F}, {staff}, {{staff, T}}, T},
        {"granted only by a group of type 2", {}, {reportType}, {{reportType, T}}, F},
        {"the same group id under type 2", {}, {staff}, {{reportType, T}}, F},
        {"a group the user is not in", {}, {staff}, {{managers, T}}, F},
        {"a group refuses, another grants", {}, {staff, managers}, {{staff, F}, {managers, T}}, T},
        {"a Null group row counts as refused", {}, {staff}, {{staff, Variant::Null()}}, F},
        {"the latest own row refuses", {T, F}, {}, {}, F},
        {"the latest own row grants", {F, F, T}, {}, {}, T},
    };
    for (const auto& c : cases) {
        // Also creates the component and type rows, without which the walk would never reach the
        // object.
        AddObject(c.user, "HR", "FORM", "HRMFM001");
        for (const Variant& own : c.own) Grant(c.user, "HRMFM001", own);
        for (const auto& [type, group] : c.groups) Join(c.user, type, group);
        for (const auto& [group, value] : c.grants) GroupGrant(group.first, group.second, "HRMFM001", value);
        permissions.pUpdateComponentCompositePermissions(c.user);
        EXPECT_EQ(FlagsOf(c.user, "HR", "FORM", "HRMFM001").permitted, c.permitted) << c.user;
        // Group grants name no user, and the cases reuse the same groups and object, so a grant
        // left behind could permit the object in a later case.
        db.Connection()->Execute("DELETE FROM SystemGroupObjectPermissions");
    }
    EXPECT_TRUE(ErrorLog().empty());
}

// The first object is granted by an own row and the second only through a group, so ids with
// quotes pass through both lookups as well as all three levels of the walk.
TEST_F(CompositePermissionsTest, IdentifiersWithQuotesAreMatchedAsTheyAre) {
    AddObject("o'brien", "CUST'S", "REP'T", "AR'001");
    AddObject("o'brien", "CUST'S", "REP'T", "AR'002");
    Grant("o'brien", "AR'001", T);
    Join("o'brien", 1, "ACC'TS");
    GroupGrant(1, "ACC'TS", "AR'002", T);
    permissions.pUpdateComponentCompositePermissions("o'brien");
    EXPECT_EQ(FlagsOf("o'brien", "CUST'S", "REP'T", "AR'002"), (Flags{T, T}));
    EXPECT_EQ(TypeFlags("o'brien", "CUST'S", "REP'T"), (Flags{T, F}));
    EXPECT_EQ(ComponentFlags("o'brien", "CUST'S"), (Flags{T, F}));
    EXPECT_TRUE(ErrorLog().empty());
}

// Ben's tree matches Anna's, with the object refused, so a walk that touched his rows would turn
// their flags to F. They still read {T, T}, as they were inserted.
TEST_F(CompositePermissionsTest, OnlyTheUsersOwnTreeIsWritten) {
    for (const char* user : {"anna", "ben"}) {
        AddObject(user, "SALES", "FORM", "SALFM001");
        Grant(user, "SALFM001", F);
    }
    // A user whose tree has no component rows: nothing is walked.
    AddCompositeRow("cara", "SALES", "FORM", kTypeRow);
    AddCompositeRow("cara", "SALES", "FORM", "SALFM001");
    permissions.pUpdateComponentCompositePermissions("anna");
    permissions.pUpdateComponentCompositePermissions("cara");
    EXPECT_EQ(ComponentFlags("anna", "SALES"), (Flags{F, F}));
    EXPECT_EQ(ComponentFlags("ben", "SALES"), (Flags{T, T}));
    EXPECT_EQ(TypeFlags("ben", "SALES", "FORM"), (Flags{T, T}));
    EXPECT_EQ(TypeFlags("cara", "SALES", "FORM"), (Flags{T, T}));
    EXPECT_EQ(FlagsOf("cara", "SALES", "FORM", "SALFM001"), (Flags{T, T}));
}

// A Null own permission raises inside the own-row check, which logs it and still returns a result.
// The levels above go on as usual, so the type ends as {T, F} with both objects permitted, and two
// Nulls give two log rows.
TEST_F(CompositePermissionsTest, ANullOwnPermissionIsLoggedAndTheCheckKeepsWhatItHeld) {
    context.vbooDisplayErrorMessage = true;
    // The fixture initialised the component before the display flag was set, so the context is
    // handed over again.
    permissions.pInitializeCalculatePermissions(context);
    AddObject("dan", "HR", "FORM", "HRMFM001");
    AddObject("dan", "HR", "FORM", "HRMFM002");
    Grant("dan", "HRMFM001", T);
    Grant("dan", "HRMFM001", Variant::Null());
    Grant("dan", "HRMFM002", Variant::Null());
    Join("dan", 1, "STAFF");
    GroupGrant(1, "STAFF", "HRMFM002", T);
    permissions.pUpdateComponentCompositePermissions("dan");
    // The first keeps the True read before the Null; the second falls back on its group.
    EXPECT_EQ(FlagsOf("dan", "HR", "FORM", "HRMFM001").permitted, T);
    EXPECT_EQ(FlagsOf("dan", "HR", "FORM", "HRMFM002").permitted, T);
    EXPECT_EQ(TypeFlags("dan", "HR", "FORM"), (Flags{T, F}));
    const auto rows = ErrorLog();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].point, "COMCL023-004");
    EXPECT_EQ(rows[0].description, "COMCL023-004:- Error Checking User Object Permissions.\r\nInvalid use of Null");
    // The logged statement shows the bound values in place of the "?" marks.
    EXPECT_EQ(rows[0].detail,
              "SELECT ObjectPermission FROM SystemUserObjectPermissions WHERE SystemUserID = 'dan' AND ObjectID = "
              "'HRMFM001' ORDER BY SystemUserObjectPermissionID");
    EXPECT_EQ(host.Messages().size(), 2u);  // the caller asked for message boxes
}

// Eve's Null ObjectType raises in the routine that reads the types, so only that loop ends and the
// component loop continues. Fay's Null ComponentID raises in the component loop itself, with
// nothing above it to go on.
TEST_F(CompositePermissionsTest, ANullIdStopsItsLevelAndTheWalkGoesOnAbove) {
    AddComponent("eve", "AAA");
    AddCompositeRow("eve", "AAA", Variant::Null(), kTypeRow);
    AddObject("eve", "BBB", "FORM", "BBBFM001");
    Grant("eve", "BBBFM001", T);
    permissions.pUpdateComponentCompositePermissions("eve");
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL023-002"}));
    EXPECT_EQ(ComponentFlags("eve", "BBB"), (Flags{T, F}));  // the next component was still computed

    // The ObjectID is still "COMPNT", so the top query finds this row and fails only on reading
    // its ComponentID.
    AddCompositeRow("fay", Variant::Null(), kComponentRow, kComponentRow);
    permissions.pUpdateComponentCompositePermissions("fay");
    // The log gathers both walks, so Eve's entry is still the first.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL023-002", "COMCL023-001"}));
    EXPECT_NE(ErrorLog()[1].detail.find("SystemUserID = 'fay'"), std::string::npos);
}

TEST_F(CompositePermissionsTest, BeforeTheInitialiseStepTheFirstStatementFails) {
    // The fixture's constructor has already initialised this thread's state, so the connection is
    // dropped to get back to the point before that step.
    ThisComponent().connection.reset();
    clsCalculatePermissions uninitialised;
    uninitialised.pUpdateComponentCompositePermissions("anna");
    ASSERT_EQ(host.Events().Entries().size(), 1u);
    EXPECT_NE(host.Events().Entries()[0].text.find("COMCL023-001:- Error Calculating Component Permissions."),
              std::string::npos);
    EXPECT_TRUE(ErrorLog().empty());  // no connection to write a row on
}

}  // namespace
}  // namespace RightsCalc::testing
