#include "BillingEngine/BillingEngine.h"

namespace BillingEngine {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("BillingEngine");
    return component;
}

OrlanShared::CallerContext ComponentContext() {
    const OrlanShared::Component& component = ThisComponent();
    OrlanShared::CallerContext context =
        OrlanShared::ContextOf(component.vstrSystemUserID, component.vlngPID, component.vstrDBtype,
                               component.vstrOrlanDateEntryFormat, component.vstrCallingObjectID,
                               component.vbooDisplayErrorMessage, component.vstrOrlanBuildNumber,
                               component.vstrOrlanBuildDate);
    context.vstrDatabaseConnection = component.storedConnectionText;
    context.vlngCompanyID = component.vlngCompanyID;
    context.vstrCurrencyCode = component.vstrCurrencyCode;
    context.vadoDBConnection = component.connection;
    return context;
}

}  // namespace BillingEngine
