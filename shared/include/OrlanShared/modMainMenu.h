#pragma once

#include <string>

#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"

// The selection criteria a logon saved for a front-end object (COMMD010):
// its "Main Menu" and MainMenuExtended rows, keyed by company key, user,
// logon process id and object id.
namespace OrlanShared::modMainMenu {

// The object's "Main Menu" rows for this logon, open read-only and on the
// first row (at end of file when there is none); nullptr on failure. The
// caller closes it (modDataAccessHandler::CloseRecordset).
orlan::data::RecordsetPtr GetMainMenu(Component& component, const std::string& vstrObjectID);
// The same over MainMenuExtended.
orlan::data::RecordsetPtr GetMainMenuExtended(Component& component, const std::string& vstrObjectID);

// The condition that selects the object's row for this logon.
std::string BuildMainMenuWhere(Component& component, const std::string& vstrObjectID);
std::string BuildMainMenuExtendedWhere(Component& component, const std::string& vstrObjectID);

// The company key of the object: 0 when its ObjectControl row says it is not
// per company, else the caller context's company.
long IsObjectMultiCompany(Component& component, const std::string& vstrObjectID);

}  // namespace OrlanShared::modMainMenu
