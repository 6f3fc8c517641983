#include "OrlanShared/Component.h"

#include "CalendarAnswers.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"

namespace OrlanShared {

Component::Component(std::string name) : name_(std::move(name)) {}

Component::~Component() {
    if (auto watched = watched_.lock()) watched->RemoveTransactionEndListener(watchId_);
}

void Component::Initialize(const CallerContext& context, const orlan::Variant& timeoutSeconds) {
    std::string text = context.vstrDatabaseConnection;  // the caller's own text stays as it was
    UseConnection(text, context.vadoDBConnection, timeoutSeconds);
    StoreContext(context);
}

void Component::UseConnection(std::string& connectionText, const orlan::data::ConnectionPtr& callersConnection,
                              const orlan::Variant& timeoutSeconds) {
    const orlan::data::ConnectionPtr before = connection;
    if (!callersConnection) {
        modDataAccessHandler::OpenDatabase(*this, connectionText, timeoutSeconds);
    } else {
        connection = callersConnection;
        storedConnectionText = connectionText;
        openedFromText = connectionText;
    }
    // The statement executor works on its own connection to the database it
    // was made for: a component that moved to another database makes a new one.
    if (connection != before) executor.reset();
}

void Component::StoreContext(const CallerContext& context) {
    vstrSystemUserID = context.vstrSystemUserID;
    vlngPID = context.vlngPID;
    vstrDBtype = context.vstrDBtype;
    vstrOrlanDateEntryFormat = context.vstrOrlanDateEntryFormat;
    vstrCallingObjectID = context.vstrCallingObjectID;
    vbooDisplayErrorMessage = context.vbooDisplayErrorMessage;
    vstrOrlanBuildNumber = context.vstrOrlanBuildNumber;
    vstrOrlanBuildDate = context.vstrOrlanBuildDate;
    if (context.vlngCompanyID) vlngCompanyID = *context.vlngCompanyID;
    if (context.vstrCurrencyCode) vstrCurrencyCode = *context.vstrCurrencyCode;
}

void Component::WatchTransactionEnd() {
    if (!connection) return;
    if (watched_.lock() == connection) return;
    if (auto old = watched_.lock()) old->RemoveTransactionEndListener(watchId_);
    watched_ = connection;
    watchId_ = connection->AddTransactionEndListener([this](bool) {
        std::vector<PendingErrorRow> rows;
        rows.swap(pendingErrorRows);
        for (const PendingErrorRow& row : rows) modErrorHandler::WritePendingErrorRow(*this, row);
    });
}

}  // namespace OrlanShared
