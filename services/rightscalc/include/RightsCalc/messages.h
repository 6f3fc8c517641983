#pragma once

// The texts RightsCalc shows and logs.
namespace RightsCalc::messages {

// clsCalculatePermissions (COMCL023)
inline constexpr const char* kCalculatePermissionsCode = "COMCL023";
inline constexpr const char* kProcessingUserPermissions = "Processing User Permissions...please wait.";
inline constexpr const char* kErrorCalculatingComponentPermissions = ":- Error Calculating Component Permissions.";
inline constexpr const char* kErrorCalculatingObjectTypePermissions = ":- Error Calculating Object Type Permissions.";
inline constexpr const char* kErrorCalculatingObjectPermissions = ":- Error Calculating Object Permissions.";
inline constexpr const char* kErrorCheckingUserObjectPermissions = ":- Error Checking User Object Permissions.";
inline constexpr const char* kErrorCheckingGroupObjectPermissions = ":- Error Checking Group Object Permissions.";
inline constexpr const char* kErrorRetrievingNumberOfObjects = ":- Error Retrieving Number of Objects.";

// The ObjectID of the rows that stand for a component and for an object type.
inline constexpr const char* kComponentRow = "COMPNT";
inline constexpr const char* kObjectTypeRow = "TYPE";
// The group type whose groups carry object permissions.
inline constexpr int kPermissionGroupType = 1;

}  // namespace RightsCalc::messages
