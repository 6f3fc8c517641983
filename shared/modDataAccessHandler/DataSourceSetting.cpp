#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/registry/AppSettings.h"

namespace OrlanShared::modDataAccessHandler {

void SaveODBCDataSource(const std::string& dataSourceName) {
    orlan::registry::SaveSetting(kSettingsApplication, kPlanInterfaceSection, kDataSourceSetting, dataSourceName);
}

void ClearODBCDataSource() { SaveODBCDataSource(""); }

}  // namespace OrlanShared::modDataAccessHandler
