#include "AnalyticsBuilder/AnalyticsBuilder.h"

namespace AnalyticsBuilder {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("AnalyticsBuilder");
    return component;
}

OrlanShared::CallerContext ComponentContext(bool withConnection) {
    const OrlanShared::Component& component = ThisComponent();
    OrlanShared::CallerContext context =
        OrlanShared::ContextOf(component.vstrSystemUserID, component.vlngPID, component.vstrDBtype,
                               component.vstrOrlanDateEntryFormat, component.vstrCallingObjectID,
                               component.vbooDisplayErrorMessage, component.vstrOrlanBuildNumber,
                               component.vstrOrlanBuildDate);
    context.vstrDatabaseConnection = component.dataSourceName;
    context.vlngCompanyID = component.vlngCompanyID;
    context.vstrCurrencyCode = component.vstrCurrencyCode;
    if (withConnection) context.vadoDBConnection = component.connection;
    return context;
}

}  // namespace AnalyticsBuilder
