#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "RightsCalc/clsCalculatePermissions.h"
#include "orlan/data/Recordset.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Variant.h"

namespace RightsCalc::testing {

// The two flags of a composite row.
struct Flags {
    bool permitted = false;
    bool partial = false;
    bool operator==(const Flags&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Flags& flags);

inline constexpr const char* kComponentRow = "COMPNT";
inline constexpr const char* kTypeRow = "TYPE";

// Builds users' permission trees and their sources on the test database.
// Composite rows start with both flags set, so that a test sees what the
// walk wrote; the class under test is initialised on the database.
class PermissionsTest : public orlan::testkit::ComponentTest {
protected:
    PermissionsTest();

    // The component, type and object rows of a user's tree (each once).
    void AddObject(const std::string& user, const std::string& component, const std::string& type,
                   const std::string& object);
    void AddType(const std::string& user, const std::string& component, const std::string& type);
    void AddComponent(const std::string& user, const std::string& component);
    // A row whose ids may be Null.
    void AddCompositeRow(const std::string& user, const orlan::Variant& component, const orlan::Variant& type,
                         const orlan::Variant& object);

    void Grant(const std::string& user, const std::string& object, const orlan::Variant& permission);
    void Join(const std::string& user, int groupType, const std::string& group);
    void GroupGrant(int groupType, const std::string& group, const std::string& object,
                    const orlan::Variant& permission);
    void AddMenuObjects(int available, int notAvailable);

    // Flags of an object row, a type row (object "TYPE") or a component row (type and object "COMPNT").
    Flags FlagsOf(const std::string& user, const std::string& component, const std::string& type,
                  const std::string& object);
    Flags TypeFlags(const std::string& user, const std::string& component, const std::string& type) {
        return FlagsOf(user, component, type, kTypeRow);
    }
    Flags ComponentFlags(const std::string& user, const std::string& component) {
        return FlagsOf(user, component, kComponentRow, kComponentRow);
    }

    clsCalculatePermissions permissions;

private:
    // The columns of the composite row with the four ids.
    orlan::data::RecordsetPtr CompositeRowQuery(const std::string& columns, const std::string& user,
                                                const std::string& component, const std::string& type,
                                                const std::string& object);
    bool Exists(const std::string& user, const std::string& component, const std::string& type,
                const std::string& object);
};

// Records the progress bar's events as lines.
class RecordedProgress : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override;
    void UpdateProgressBar(std::int32_t& lngCount) override;
    void DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) override;
    std::vector<std::string> lines;
};

}  // namespace RightsCalc::testing
