/*
 * Keeps the state that this component's classes share, one Component per thread, and derives from
 * it the context passed on to other components and the criteria row a report reads. What one class
 * initializes is seen by every other class on the same thread, and by none on another thread.
 */
#include "AnalyticsBuilder/AnalyticsBuilder.h"

#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/modMainMenu.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("AnalyticsBuilder");
    return component;
}

// The open connection is handed over only on request; without it the context still names the data
// source.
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

// A null result and an empty recordset both raise error 5, so a caller can read fields at once.
orlan::data::RecordsetPtr ReportCriteriaRow(const std::string& callingObjectID) {
    orlan::data::RecordsetPtr row = OrlanShared::modMainMenu::GetMainMenu(ThisComponent(), callingObjectID);
    if (!row || row->IsEOF()) orlan::Raise(5, messages::kCriteriaMissing);
    return row;
}

}  // namespace AnalyticsBuilder
