/*
 * Rebuilds the composite permissions of each system user and prints how many objects came out
 * permitted, with one example user for each user type. The calculation goes user by user through a
 * single permissions object; the totals and examples are then read back from
 * SystemCompositeUserPermissions, so they must come after it.
 */
#include <fmt/core.h>

#include <vector>

#include "DemoSteps.h"
#include "OrlanShared/CallerContext.h"
#include "RightsCalc/clsCalculatePermissions.h"
#include "orlan/data/Command.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

std::vector<std::string> SystemUsers(DemoContext& demo) {
    data::Recordset rows;
    rows.Open("SELECT SystemUserID FROM SystemUsers ORDER BY SystemUserID", demo.connection);
    std::vector<std::string> users;
    for (; !rows.IsEOF(); rows.MoveNext()) users.push_back(CStr(rows["SystemUserID"]));
    return users;
}


// The condition is put into the SQL as it stands, so pass only fixed text, as the callers here do.
// The 'COMPNT' and 'TYPE' rows are left out, which keeps the count to the other objects.
long Count(DemoContext& demo, const std::string& where) {
    data::Recordset rows;
    rows.Open(
        "SELECT COUNT(*) FROM SystemCompositeUserPermissions WHERE ObjectID <> 'COMPNT' AND ObjectID <> 'TYPE'"
        " AND " +
            where,
        demo.connection);
    return CLng(rows.Fields(0L));
}

// Each component of a user's tree: permitted whole, in part, or not at all.
std::string ComponentSummary(DemoContext& demo, const std::string& user) {
    data::Command command;
    command.ActiveConnection = demo.connection;
    command.CommandText =
        "SELECT ComponentID, ObjectPermissionFlag, PartialPermission FROM SystemCompositeUserPermissions "
        "WHERE SystemUserID = ? AND ObjectID = 'COMPNT' ORDER BY ComponentID";
    // The user id is bound to the placeholder rather than joined to the text, so a quote in an id
    // cannot break the query.
    command.Parameters().Append(data::Command::CreateParameter("", data::adVarChar, data::adParamInput, 0, user));
    std::string summary;
    for (const data::RecordsetPtr rows = command.Execute(); !rows->IsEOF(); rows->MoveNext()) {
        // The permission flag is tested first, so a component without it is "none" whatever its
        // partial flag says. With it, the partial flag decides between "part" and "all".
        const char* state = !CBool((*rows)["ObjectPermissionFlag"]) ? "none"
                            : CBool((*rows)["PartialPermission"])   ? "part"
                                                                    : "all";
        // The comma goes before each entry but the first, giving for example "A all, B part, C
        // none".
        summary += (summary.empty() ? "" : ", ") + CStr((*rows)["ComponentID"]) + " " + state;
    }
    return summary;
}

// The first user of each kind, as an example.
void ShowExamples(DemoContext& demo) {
    data::Recordset users;
    // Grouping by type with MIN picks the lowest user id of each type, so the list has one line
    // per type and not per user.
    users.Open(
        "SELECT SystemUserType, MIN(SystemUserID) AS FirstUser FROM SystemUsers GROUP BY SystemUserType "
        "ORDER BY SystemUserType",
        demo.connection);
    for (; !users.IsEOF(); users.MoveNext()) {
        const std::string user = CStr(users["FirstUser"]);
        fmt::print("  {:<16} {}\n", user, ComponentSummary(demo, user));
    }
}

}  // namespace

void BuildPermissions(DemoContext& demo) {
    const std::vector<std::string> users = SystemUsers(demo);
    fmt::print("Composite permissions of {} system users\n", users.size());

    const OrlanShared::CallerContext context = FrontEndContext(demo, "SYSFM001");
    const auto [view, bar] = StartProgressBar(context);
    {
        // The inner block destroys the permissions object before the bar is finished and the
        // results are counted.
        RightsCalc::clsCalculatePermissions permissions;
        permissions.pInitializeCalculatePermissions(context);
        permissions.pSetProgressBar(bar);
        // The bar is handed over before it is sized, and it is sized from the number of users
        // before the loop starts to move it.
        permissions.pInitialisePermissionsProgressBar(static_cast<std::int32_t>(users.size()));
        for (const std::string& user : users) {
            bar->pDisplayProgressKeyField("User", user);
            permissions.pUpdateComponentCompositePermissions(user);
        }
    }
    // The permissions class sizes its bar for one user more than it is given (users + 1, times the menu's objects).
    view->Finish("sized for one user more than the run's");
    // The condition "1 = 1" is true of each row, so the second count is the total the first is
    // measured against.
    fmt::print("  {} of {} objects permitted over all users\n", Count(demo, "ObjectPermissionFlag <> 0"),
               Count(demo, "1 = 1"));
    ShowExamples(demo);
}

}  // namespace orlan::host::demo
