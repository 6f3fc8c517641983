// The front-end's objects as the menus offer them, the user groups and the
// permission rows the composite permissions are computed from, and each
// system user's composite tree (component, type and object rows, flags
// unset) for the permission calculation to fill in.
#include <map>
#include <vector>

#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

struct ObjectTypeCount {
    const char* type;
    const char* code;  // in the object id
    int objects;
};

struct MenuComponent {
    const char* id;
    const char* prefix;
    ObjectTypeCount forms;
    ObjectTypeCount reports;
};

const MenuComponent kComponents[] = {
    {"SALES", "SAL", {"FORM", "FM", 4}, {"REPORT", "RP", 3}},
    {"TIMESHEETS", "TSH", {"FORM", "FM", 4}, {"REPORT", "RP", 3}},
    {"INVOICING", "INV", {"FORM", "FM", 4}, {"REPORT", "RP", 3}},
    {"PLANNING", "PRJ", {"FORM", "FM", 5}, {"REPORT", "RP", 2}},
    {"FINANCE", "FIN", {"FORM", "FM", 4}, {"REPORT", "RP", 3}},
    {"SYSTEM", "SYS", {"FORM", "FM", 5}, {"REPORT", "RP", 2}},
};
constexpr const char* kComponentRow = "COMPNT";
constexpr const char* kTypeRow = "TYPE";
constexpr int kPermissionGroups = 1;  // the group type that carries object permissions
constexpr int kReportingGroups = 2;

struct MenuObject {
    std::string component, type, id;
};

std::vector<MenuObject> Objects(const MenuComponent& component, const ObjectTypeCount& type) {
    std::vector<MenuObject> objects;
    for (int i = 1; i <= type.objects; ++i) {
        const std::string number = std::to_string(i);
        objects.push_back({component.id, type.type,
                           std::string(component.prefix) + type.code + std::string(3 - number.size(), '0') + number});
    }
    return objects;
}

std::vector<MenuObject> AllObjects() {
    std::vector<MenuObject> all;
    for (const MenuComponent& component : kComponents)
        for (const ObjectTypeCount* type : {&component.forms, &component.reports})
            for (MenuObject& object : Objects(component, *type)) all.push_back(std::move(object));
    return all;
}

// The menus offer every object but the system reports.
bool Offered(const MenuObject& object) { return !(object.component == "SYSTEM" && object.type == "REPORT"); }

// ObjectControl may already hold an object (the menus' own rows): it is then only marked.
void AddMenuObjects(data::Connection& connection, const std::vector<MenuObject>& objects) {
    for (const MenuObject& object : objects) {
        const int offered = Offered(object) ? 1 : 0;
        if (connection.Execute("UPDATE ObjectControl SET ObjectAvailableFromMenu = ? WHERE ObjectID = ?",
                               {offered, object.id}) == 0)
            InsertRow(connection, "ObjectControl", {"ObjectID", "ObjectAvailableFromMenu"}, {object.id, offered});
    }
}

struct Group {
    int type;
    const char* id;
    const char* name;
    std::vector<std::string> components;  // every object of these is granted
};

const Group kGroups[] = {
    {kPermissionGroups,
     "ADMIN",
     "Administrators",
     {"SALES", "TIMESHEETS", "INVOICING", "PLANNING", "FINANCE", "SYSTEM"}},
    {kPermissionGroups, "SALES", "Sales", {"SALES"}},
    {kPermissionGroups, "CONSULT", "Consultants", {"TIMESHEETS", "PLANNING"}},
    {kPermissionGroups, "FINANCE", "Accounts", {"FINANCE", "INVOICING"}},
    // A reporting group: its rows grant nothing, since only type 1 counts.
    {kReportingGroups, "REPORTS", "Report readers", {"SALES", "INVOICING", "FINANCE"}},
};
constexpr const char* kEmployeeGroups[] = {"SALES", "CONSULT", "FINANCE"};

void AddGroups(data::Connection& connection, const std::vector<MenuObject>& objects) {
    for (const Group& group : kGroups) {
        InsertRow(connection, "SystemGroups", {"GroupTypeID", "GroupID", "GroupName"},
                  {group.type, group.id, group.name});
        for (const MenuObject& object : objects)
            for (const std::string& component : group.components)
                if (object.component == component)
                    InsertRow(connection, "SystemGroupObjectPermissions",
                              {"GroupTypeID", "GroupID", "ObjectID", "ObjectPermission"},
                              {group.type, group.id, object.id, true});
    }
    // Sales may not use the last sales form: their sales forms are only partly permitted.
    connection.Execute(
        "UPDATE SystemGroupObjectPermissions SET ObjectPermission = 0 "
        "WHERE GroupTypeID = 1 AND GroupID = 'SALES' AND ObjectID = 'SALFM004'");
}

void Join(data::Connection& connection, const std::string& user, int groupType, const std::string& group) {
    InsertRow(connection, "SystemUserGroups", {"SystemUserID", "GroupTypeID", "GroupID"}, {user, groupType, group});
}

void Grant(data::Connection& connection, const std::string& user, const std::string& object, bool permission) {
    InsertRow(connection, "SystemUserObjectPermissions", {"SystemUserID", "ObjectID", "ObjectPermission"},
              {user, object, permission});
}

// Memberships and own rows by the kind of user.
void AddUserPermissions(data::Connection& connection, const std::string& user, const std::string& type,
                        int employeeIndex) {
    if (type == "ADMIN") {
        Join(connection, user, kPermissionGroups, "ADMIN");
    } else if (type == "EMP") {
        const std::string group = kEmployeeGroups[employeeIndex % std::size(kEmployeeGroups)];
        Join(connection, user, kPermissionGroups, group);
        Join(connection, user, kReportingGroups, "REPORTS");
        // Everyone enters timesheets; a refusal of their own never takes away what a group gives.
        Grant(connection, user, "TSHFM001", true);
        Grant(connection, user, "PRJFM001", false);
    } else {
        // A customer's portal reads its quotes and invoices.
        Grant(connection, user, "SALRP001", true);
        Grant(connection, user, "INVRP001", true);
    }
}

void AddCompositeRow(data::Connection& connection, const std::string& user, const std::string& component,
                     const std::string& type, const std::string& object) {
    InsertRow(connection, "SystemCompositeUserPermissions",
              {"SystemUserID", "ComponentID", "ObjectType", "ObjectID", "ObjectPermissionFlag", "PartialPermission"},
              {user, component, type, object, false, false});
}

void AddCompositeTree(data::Connection& connection, const std::string& user) {
    for (const MenuComponent& component : kComponents) {
        AddCompositeRow(connection, user, component.id, kComponentRow, kComponentRow);
        // A user's tree holds what the menus offer, and the types that hold any of it.
        for (const ObjectTypeCount* type : {&component.forms, &component.reports}) {
            std::vector<MenuObject> offered;
            for (MenuObject& object : Objects(component, *type))
                if (Offered(object)) offered.push_back(std::move(object));
            if (offered.empty()) continue;
            AddCompositeRow(connection, user, component.id, type->type, kTypeRow);
            for (const MenuObject& object : offered)
                AddCompositeRow(connection, user, object.component, object.type, object.id);
        }
    }
}

struct User {
    std::string id, type;
};

std::vector<User> SystemUsers(data::Connection& connection) {
    data::Recordset rows;
    rows.Open("SELECT SystemUserID, SystemUserType FROM SystemUsers ORDER BY SystemUserID",
              connection.shared_from_this());
    std::vector<User> users;
    for (; !rows.IsEOF(); rows.MoveNext())
        users.push_back({CStr(rows["SystemUserID"]),
                         rows["SystemUserType"].Value().IsNull() ? std::string() : CStr(rows["SystemUserType"])});
    return users;
}

}  // namespace

void AddPermissions(const SampleBuilder& builder) {
    const char* section = "permissions";
    data::Connection& connection = builder.connection;
    const std::vector<MenuObject> objects = AllObjects();
    AddMenuObjects(connection, objects);
    AddGroups(connection, objects);
    const std::vector<User> users = SystemUsers(connection);
    const long total = static_cast<long>(users.size());
    long done = 0;
    int employees = 0;
    for (const User& user : users) {
        AddUserPermissions(connection, user.id, user.type, user.type == "EMP" ? employees++ : 0);
        AddCompositeTree(connection, user.id);
        builder.Report(section, ++done, total);
    }
}

}  // namespace orlan::sample
