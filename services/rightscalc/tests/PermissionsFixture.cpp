/*
 * Builds permission trees and their grants with direct SQL, and reads the stored flags back so
 * that tests judge what the walk saved. Adding an object also adds the type and component rows
 * above it where they are absent, so one call gives a complete branch. One query by the four ids
 * serves both the existence check and the reading of flags. A recorder turns progress bar events
 * into lines of text that a test can compare.
 */
#include "PermissionsFixture.h"

#include <ostream>

#include "RightsCalc/RightsCalc.h"
#include "orlan/data/Command.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace RightsCalc::testing {

using orlan::Variant;

// Lets a failed comparison print both flags by name, each as 0 or 1.
std::ostream& operator<<(std::ostream& out, const Flags& flags) {
    return out << "{permitted " << flags.permitted << ", partial " << flags.partial << "}";
}

PermissionsTest::PermissionsTest() {
    // RightsCalc's state lives as long as the thread: start each test afresh.
    orlan::testkit::ForgetConnection(ThisComponent());
    // Comes after the old state is forgotten, so that the test runs on what this call sets up.
    permissions.pInitializeCalculatePermissions(context);
}

// The column list becomes SQL text, so it has to be a fixed string. Rows with a Null id cannot be
// found this way, because "=" does not match Null in SQL.
orlan::data::RecordsetPtr PermissionsTest::CompositeRowQuery(const std::string& columns, const std::string& user,
                                                             const std::string& component, const std::string& type,
                                                             const std::string& object) {
    orlan::data::Command command;
    command.ActiveConnection = db.Connection();
    command.CommandText = "SELECT " + columns +
                          " FROM SystemCompositeUserPermissions "
                          "WHERE SystemUserID = ? AND ComponentID = ? AND ObjectType = ? AND ObjectID = ?";
    // Values are bound by position, so this list has to keep the order of the "?" marks.
    for (const std::string& value : {user, component, type, object})
        command.Parameters().Append(
            orlan::data::Command::CreateParameter("", orlan::data::adVarChar, orlan::data::adParamInput, 0, value));
    return command.Execute();
}

// COUNT(*) gives one row even when nothing matches, so the first field can be read without an end
// test.
bool PermissionsTest::Exists(const std::string& user, const std::string& component, const std::string& type,
                             const std::string& object) {
    return orlan::CLng(CompositeRowQuery("COUNT(*)", user, component, type, object)->Fields(0L)) > 0;
}

// Inserts without looking for an existing row, so a repeated call adds a second one. Taking the
// ids as Variants is what lets a test store a Null.
void PermissionsTest::AddCompositeRow(const std::string& user, const Variant& component, const Variant& type,
                                      const Variant& object) {
    db.Connection()->Execute(
        "INSERT INTO SystemCompositeUserPermissions (SystemUserID, ComponentID, ObjectType, ObjectID, "
        "ObjectPermissionFlag, PartialPermission) VALUES (?, ?, ?, ?, 1, 1)",
        {Variant(user), component, type, object});
}

// The existence check matters because the walk would visit a doubled component row twice.
void PermissionsTest::AddComponent(const std::string& user, const std::string& component) {
    if (!Exists(user, component, kComponentRow, kComponentRow))
        AddCompositeRow(user, component, kComponentRow, kComponentRow);
}

void PermissionsTest::AddType(const std::string& user, const std::string& component, const std::string& type) {
    AddComponent(user, component);
    if (!Exists(user, component, type, kTypeRow)) AddCompositeRow(user, component, type, kTypeRow);
}

// Only the rows above are checked for existence. A second object under the same type adds just its
// own row, but repeating the same object doubles it.
void PermissionsTest::AddObject(const std::string& user, const std::string& component, const std::string& type,
                                const std::string& object) {
    AddType(user, component, type);
    AddCompositeRow(user, component, type, object);
}

// Each call adds a row, and the order of calls counts: T and then F for the same object leaves the
// user's own permission refused.
void PermissionsTest::Grant(const std::string& user, const std::string& object, const Variant& permission) {
    db.Connection()->Execute(
        "INSERT INTO SystemUserObjectPermissions (SystemUserID, ObjectID, ObjectPermission) VALUES (?, ?, ?)",
        {Variant(user), Variant(object), permission});
}

void PermissionsTest::Join(const std::string& user, int groupType, const std::string& group) {
    db.Connection()->Execute("INSERT INTO SystemUserGroups (SystemUserID, GroupTypeID, GroupID) VALUES (?, ?, ?)",
                             {Variant(user), Variant(groupType), Variant(group)});
}

// The row names a group and no user, so it applies to whoever has joined that group. A test that
// reuses the group for several users has to clear it in between.
void PermissionsTest::GroupGrant(int groupType, const std::string& group, const std::string& object,
                                 const Variant& permission) {
    db.Connection()->Execute(
        "INSERT INTO SystemGroupObjectPermissions (GroupTypeID, GroupID, ObjectID, ObjectPermission) "
        "VALUES (?, ?, ?, ?)",
        {Variant(groupType), Variant(group), Variant(object), permission});
}

// AddMenuObjects(2, 1) stores OBJ0 and OBJ1 as available and OBJ2 as not, so two objects count
// towards the progress total. Numbering restarts at OBJ0 on each call.
void PermissionsTest::AddMenuObjects(int available, int notAvailable) {
    for (int i = 0; i < available + notAvailable; ++i)
        db.Connection()->Execute("INSERT INTO ObjectControl (ObjectID, ObjectAvailableFromMenu) VALUES (?, ?)",
                                 {Variant("OBJ" + std::to_string(i)), Variant(i < available ? 1 : 0)});
}

Flags PermissionsTest::FlagsOf(const std::string& user, const std::string& component, const std::string& type,
                               const std::string& object) {
    const orlan::data::RecordsetPtr rows =
        CompositeRowQuery("ObjectPermissionFlag, PartialPermission", user, component, type, object);
    // A missing row throws and names its ids, because returning {F, F} would look like a valid
    // result of the walk.
    if (!rows || rows->IsEOF()) throw std::runtime_error("no composite row " + component + "/" + type + "/" + object);
    // Fields are read by position, so the order has to match the column list above: permission
    // first, then partial.
    return {orlan::CBool(rows->Fields(0L)), orlan::CBool(rows->Fields(1L))};
}

// The event passes its value by reference; the recorder only reads it, so the bar's number stays
// as it was.
void RecordedProgress::SetProgressBarWidth(std::int32_t& lngMaxRecords) {
    lines.push_back("width " + std::to_string(lngMaxRecords));
}

void RecordedProgress::UpdateProgressBar(std::int32_t& lngCount) {
    lines.push_back("update " + std::to_string(lngCount));
}

// The brackets show where each text begins and ends, so an empty one is still visible in the line.
void RecordedProgress::DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) {
    lines.push_back("key [" + strKeyFieldLabel + "] [" + strKeyField + "]");
}

}  // namespace RightsCalc::testing
