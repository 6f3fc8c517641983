#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/value/Variant.h"

namespace RightsCalc {

// Recomputes one system user's composite permissions: the permission flag
// and the partial flag of every SystemCompositeUserPermissions row of the
// user, a tree of components ("COMPNT" rows), object types ("TYPE" rows)
// and objects. An object is permitted when the user's own latest row or any
// of the user's groups of type 1 grants it; types and components follow from
// the level below. Each row is saved as the walk passes it, in no
// transaction; failures are logged and the walk carries on above them.
class clsCalculatePermissions {
public:
    clsCalculatePermissions() = default;
    // Releases the progress bar and the component's statement executor.
    ~clsCalculatePermissions();
    clsCalculatePermissions(const clsCalculatePermissions&) = delete;
    clsCalculatePermissions& operator=(const clsCalculatePermissions&) = delete;

    void pInitializeCalculatePermissions(const OrlanShared::CallerContext& context);
    void pUpdateComponentCompositePermissions(const std::string& strUserID);
    // Sizes the progress bar for a run over that many users: (users + 1) x
    // the objects the menus offer.
    void pInitialisePermissionsProgressBar(std::int32_t lngNumberOfUsers);
    // Keeps the first progress bar handed in; later ones change nothing.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);

private:
    void CalculateComponentPermissions(const std::string& user, const std::string& component, bool& flag,
                                       bool& partial);
    void CalculateObjectTypePermissions(const std::string& user, const std::string& component,
                                        const std::string& objectType, bool& flag, bool& partial);
    bool CheckUserObjectPermission(const std::string& user, const std::string& object);
    bool CheckGroupObjectPermission(const std::string& user, const std::string& object);
    void DisplayProgressMessage(const std::string& text);

    // The statement each routine opens, quoted by its error report.
    std::string mstrSQL;
    std::vector<orlan::Variant> mSQLValues;  // the values of mstrSQL's "?" marks, in order
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
};

}  // namespace RightsCalc
