/*
 * Recomputes a user's stored permission flags from the objects upwards and sizes the progress bar
 * for such a run. The public update opens the component rows and descends through object types to
 * objects, where group rows are looked up only if the user's own rows refuse. Flags travel back up
 * through reference parameters, and each level writes them on the row it stands on. The routines
 * with a query share two members for statement and values, and each catches and logs its own
 * failures. Initialisation has to come first, because the statements run on the thread's component
 * connection.
 */
#include "RightsCalc/clsCalculatePermissions.h"

#include <limits>

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/ShownStatement.h"
#include "RightsCalc/RightsCalc.h"
#include "RightsCalc/messages.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace RightsCalc {
namespace {

using namespace OrlanShared;
using orlan::data::RecordsetPtr;

// Joins the class code and a step, so "-004" becomes "COMCL023-004", the point under which an
// error is logged.
std::string Point(const char* step) { return std::string(messages::kCalculatePermissionsCode) + step; }

// The rows of one level of a user's tree, with the two flags the walk sets.
std::string LevelRows(const char* keyColumn, const std::string& where) {
    // Both arguments become SQL text, so they have to be fixed strings; ids are bound through the
    // "?" marks. The key column is selected because the walk needs it to descend.
    return std::string("SELECT ") + keyColumn +
           ", ObjectPermissionFlag, PartialPermission FROM SystemCompositeUserPermissions WHERE " + where;
}

// A level is partial when it holds some of each, or nothing at all.
bool MixedOrEmpty(bool somePermitted, bool someRefused) { return somePermitted == someRefused; }

}  // namespace

clsCalculatePermissions::~clsCalculatePermissions() {
    mobjProgressBar.reset();
    // The release is given the thread's component state, so the object has to be destroyed on the
    // thread that used it for the same state to be reached.
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// The context goes into the thread's state and not into this object, so this has to run on the
// same thread as the walk.
void clsCalculatePermissions::pInitializeCalculatePermissions(const CallerContext& context) {
    ThisComponent().Initialize(context);
}

void clsCalculatePermissions::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    // A null bar leaves the member empty, so a later call can still supply one.
    if (!mobjProgressBar) mobjProgressBar = std::move(progressBar);
}

// Walks the top level and saves each component once the levels below have filled its flags. A user
// without component rows gets no updates, even if type or object rows exist. A failure in this
// loop ends it: components already passed keep their new flags, later ones their old flags.
void clsCalculatePermissions::pUpdateComponentCompositePermissions(const std::string& strUserID) {
    Component& component = ThisComponent();
    RecordsetPtr components;
    try {
        mstrSQL = LevelRows("ComponentID", "SystemUserID = ? AND ObjectID = ?");
        mSQLValues = {strUserID, messages::kComponentRow};
        modDataAccessHandler::OpenRecordsetDynamic(component, mstrSQL, mSQLValues, components);
        for (; !components->IsEOF(); components->MoveNext()) {
            // Both flags start at false for each row, because the level below only raises the
            // permission flag and leaves partial alone if it fails.
            bool flag = false;
            bool partial = false;
            // CStr raises on a Null ComponentID, which ends this user's walk and is logged as
            // "-001".
            CalculateComponentPermissions(strUserID, orlan::CStr((*components)["ComponentID"]), flag, partial);
            (*components)["ObjectPermissionFlag"] = flag;
            (*components)["PartialPermission"] = partial;
            components->Update();
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-001"), messages::kErrorCalculatingComponentPermissions,
                                            orlan::data::ShownStatement(mstrSQL, mSQLValues));
    }
    // Stands after the catch so that the recordset is closed on success and on failure alike.
    modDataAccessHandler::CloseRecordset(component, components);
}

// Derives a component's flags from its types. One permitted type is enough for flag; partial is
// set if the types disagree, if there are none, or if one is itself partial. With types {T, F} and
// {T, T}, written as permitted and partial, all are permitted, so the second one's partial flag
// decides and the component becomes {T, T}.
void clsCalculatePermissions::CalculateComponentPermissions(const std::string& user, const std::string& componentID,
                                                            bool& flag, bool& partial) {
    Component& component = ThisComponent();
    RecordsetPtr types;
    bool somePermitted = false;
    bool someRefused = false;
    bool somePartial = false;
    try {
        mstrSQL = LevelRows("ObjectType", "SystemUserID = ? AND ComponentID = ? AND ObjectID = ?");
        // The component's own row carries "COMPNT" as its ObjectID, so asking for "TYPE" keeps it
        // out of the types.
        mSQLValues = {user, componentID, messages::kObjectTypeRow};
        modDataAccessHandler::OpenRecordsetDynamic(component, mstrSQL, mSQLValues, types);
        for (; !types->IsEOF(); types->MoveNext()) {
            bool typeFlag = false;
            bool typePartial = false;
            CalculateObjectTypePermissions(user, componentID, orlan::CStr((*types)["ObjectType"]), typeFlag,
                                           typePartial);
            (*types)["ObjectPermissionFlag"] = typeFlag;
            (*types)["PartialPermission"] = typePartial;
            types->Update();
            if (typeFlag) {
                flag = true;
                somePermitted = true;
            } else {
                someRefused = true;
            }
            if (typePartial) somePartial = true;
        }
        // Can be decided only after the loop: with no types both values are still false, hence
        // equal, and the component becomes partial but not permitted.
        partial = MixedOrEmpty(somePermitted, someRefused) ? true : somePartial;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-002"), messages::kErrorCalculatingObjectTypePermissions,
                                            orlan::data::ShownStatement(mstrSQL, mSQLValues));
    }
    modDataAccessHandler::CloseRecordset(component, types);
}

// Derives a type's flags from its objects. PartialPermission is not selected, so an object's own
// partial flag stays untouched. Both parameters are only ever raised, so the caller passes them in
// as false. Objects granted T, F, T make the type permitted and partial.
void clsCalculatePermissions::CalculateObjectTypePermissions(const std::string& user, const std::string& componentID,
                                                             const std::string& objectType, bool& flag, bool& partial) {
    Component& component = ThisComponent();
    RecordsetPtr objects;
    bool somePermitted = false;
    bool someRefused = false;
    try {
        mstrSQL = "SELECT ObjectID, ObjectPermissionFlag FROM SystemCompositeUserPermissions WHERE SystemUserID = ? "
                  "AND ComponentID = ? AND ObjectType = ? AND ObjectID <> ?";
        // The type's own row has the same component and object type as its objects; the last value
        // excludes it, or it would be checked as an object.
        mSQLValues = {user, componentID, objectType, messages::kObjectTypeRow};
        modDataAccessHandler::OpenRecordsetDynamic(component, mstrSQL, mSQLValues, objects);
        for (; !objects->IsEOF(); objects->MoveNext()) {
            const std::string object = orlan::CStr((*objects)["ObjectID"]);
            bool permitted = CheckUserObjectPermission(user, object);
            // Asked only after a refusal, so a group can add a permission but cannot take away one
            // that the user's own rows give.
            if (!permitted) permitted = CheckGroupObjectPermission(user, object);
            (*objects)["ObjectPermissionFlag"] = permitted;
            objects->Update();
            if (permitted) {
                flag = true;
                somePermitted = true;
            } else {
                someRefused = true;
            }
        }
        if (MixedOrEmpty(somePermitted, someRefused)) partial = true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-003"), messages::kErrorCalculatingObjectPermissions,
                                            orlan::data::ShownStatement(mstrSQL, mSQLValues));
    }
    modDataAccessHandler::CloseRecordset(component, objects);
}

// Each row overwrites the result of the one before, so T then F ends as refused, and no rows mean
// refused. A Null raises in CBool and ends the loop; the error is logged and the value held so far
// is returned, so T then Null gives true.
bool clsCalculatePermissions::CheckUserObjectPermission(const std::string& user, const std::string& object) {
    Component& component = ThisComponent();
    RecordsetPtr rows;
    bool permitted = false;
    try {
        // In the order the rows were added, so that the latest decides.
        mstrSQL = "SELECT ObjectPermission FROM SystemUserObjectPermissions WHERE SystemUserID = ? AND ObjectID = ? "
                  "ORDER BY SystemUserObjectPermissionID";
        mSQLValues = {user, object};
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstrSQL, mSQLValues, rows);
        for (; !rows->IsEOF(); rows->MoveNext()) permitted = orlan::CBool((*rows)["ObjectPermission"]);
        // The bar advances here and not in the group check, so an object that needs both checks is
        // counted once.
        if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        orlan::ui::DoEvents();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-004"), messages::kErrorCheckingUserObjectPermissions,
                                            orlan::data::ShownStatement(mstrSQL, mSQLValues));
    }
    modDataAccessHandler::CloseRecordset(component, rows);
    return permitted;
}

// Looks for a grant among the user's groups and stops at the first one, so row order does not
// matter: a refusal followed by a grant gives true.
bool clsCalculatePermissions::CheckGroupObjectPermission(const std::string& user, const std::string& object) {
    Component& component = ThisComponent();
    RecordsetPtr rows;
    bool permitted = false;
    try {
        // Memberships and grants are joined on type and id together, since one GroupID can occur
        // under several types. The type number is a constant in the code and is written into the
        // text, which leaves two "?" marks.
        mstrSQL =
            "SELECT SystemGroupObjectPermissions.ObjectPermission FROM SystemUserGroups "
            "INNER JOIN SystemGroupObjectPermissions "
            "ON SystemUserGroups.GroupTypeID = SystemGroupObjectPermissions.GroupTypeID "
            "AND SystemUserGroups.GroupID = SystemGroupObjectPermissions.GroupID "
            "WHERE SystemUserGroups.SystemUserID = ? AND SystemUserGroups.GroupTypeID = " +
            std::to_string(messages::kPermissionGroupType) + " AND SystemGroupObjectPermissions.ObjectID = ?";
        mSQLValues = {user, object};
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstrSQL, mSQLValues, rows);
        for (; !rows->IsEOF() && !permitted; rows->MoveNext()) {
            const orlan::Variant& value = (*rows)["ObjectPermission"];
            // Null is tested first because CBool would raise on it; here a Null is simply no
            // grant, and the loop goes on to the next group.
            permitted = !value.IsNull() && orlan::CBool(value);
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-005"), messages::kErrorCheckingGroupObjectPermissions,
                                            orlan::data::ShownStatement(mstrSQL, mSQLValues));
    }
    modDataAccessHandler::CloseRecordset(component, rows);
    return permitted;
}

// Hand in the progress bar before calling this; without one the count is still made but nothing is
// sized. Three users and 10 menu objects give (3 + 1) x 10 = 40 steps.
void clsCalculatePermissions::pInitialisePermissionsProgressBar(std::int32_t lngNumberOfUsers) {
    Component& component = ThisComponent();
    RecordsetPtr count;
    try {
        // True is any value but False.
        mstrSQL = "SELECT COUNT(*) AS ObjectCount FROM ObjectControl WHERE ObjectAvailableFromMenu <> 0";
        // This statement has no "?" marks, and the error report would otherwise show values left
        // by an earlier one.
        mSQLValues.clear();
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstrSQL, count);
        const long long objects = count->IsEOF() ? 0 : modStringHandler::NzLong((*count)["ObjectCount"]);
        // Multiplied in 64 bits so that the range test sees the true product: 1,000,000 users and
        // 3,000 objects give 3,000,003,000, above the 32-bit limit of 2,147,483,647. The Overflow
        // raised then is caught below and logged, and the bar is not initialised.
        const long long total = (static_cast<long long>(lngNumberOfUsers) + 1) * objects;
        if (total > std::numeric_limits<std::int32_t>::max() || total < std::numeric_limits<std::int32_t>::min())
            orlan::Raise(orlan::err::Overflow);
        if (mobjProgressBar) {
            DisplayProgressMessage(messages::kProcessingUserPermissions);
            mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(total));
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-006"), messages::kErrorRetrievingNumberOfObjects,
                                            orlan::data::ShownStatement(mstrSQL, mSQLValues));
    }
    modDataAccessHandler::CloseRecordset(component, count);
}

// Uses the bar without testing it, so the caller has to make sure that there is one.
void clsCalculatePermissions::DisplayProgressMessage(const std::string& text) {
    mobjProgressBar->pDisplayProgressKeyField(text, text);
    orlan::ui::DoEvents();
}

}  // namespace RightsCalc
