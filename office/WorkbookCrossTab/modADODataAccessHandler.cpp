#include "WorkbookCrossTab/modADODataAccessHandler.h"

#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "WorkbookCrossTab/WorkbookCrossTab.h"
#include "WorkbookCrossTab/messages.h"

namespace WorkbookCrossTab::modADODataAccessHandler {

bool OpenDatabase(std::string& rstrConnection) {
    // The shared opener's steps, texts and error points, with this component's fixed time-out.
    return OrlanShared::modDataAccessHandler::OpenDatabase(ThisComponent(), rstrConnection,
                                                           orlan::Variant(static_cast<std::int32_t>(messages::kCommandTimeoutSeconds)));
}

void CloseDatabase() {
    OrlanShared::Component& component = ThisComponent();
    try {
        if (component.connection && component.connection->State() != orlan::data::adStateClosed) {
            component.connection->Close();
            component.connection.reset();
        }
    } catch (...) {
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = std::string(OrlanShared::messages::kDataAccessCode) + messages::kCloseDatabaseStep;
        OrlanShared::modErrorHandler::ReportError(component, point, point + ":- " + err.Description, err);
    }
}

}  // namespace WorkbookCrossTab::modADODataAccessHandler
