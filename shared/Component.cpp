#include "OrlanShared/Component.h"

#include "CalendarAnswers.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"

namespace OrlanShared {

Component::Component(std::string name) : name_(std::move(name)) {}

namespace {

// Error-log rows a component told inside a transaction that outlives it, with
// the context they were told in, kept by the connection until it ends.
struct HandedOverRows {
    std::string componentName;
    std::string systemUserID;
    std::string dbType;
    std::string callingObjectID;
    std::string buildNumber;
    std::string buildDate;
    std::vector<PendingErrorRow> rows;
    int listener = 0;
};

void WriteHandedOverRows(const HandedOverRows& handed, const orlan::data::ConnectionPtr& connection) {
    Component writer(handed.componentName);
    writer.connection = connection;
    writer.vstrSystemUserID = handed.systemUserID;
    writer.vstrDBtype = handed.dbType;
    writer.vstrCallingObjectID = handed.callingObjectID;
    writer.vstrOrlanBuildNumber = handed.buildNumber;
    writer.vstrOrlanBuildDate = handed.buildDate;
    for (const PendingErrorRow& row : handed.rows) modErrorHandler::WritePendingErrorRow(writer, row);
}

// The component's held rows, taken from it with its context.
HandedOverRows TakeHeldRows(Component& component) {
    HandedOverRows held{component.Name(),           component.vstrSystemUserID,     component.vstrDBtype,
                        component.vstrCallingObjectID, component.vstrOrlanBuildNumber, component.vstrOrlanBuildDate,
                        std::move(component.pendingErrorRows)};
    component.pendingErrorRows.clear();
    return held;
}

// The connection whose transaction ended, as its listener writes on it: one
// its last owner let go is whole until its listeners return, owned by no one.
orlan::data::ConnectionPtr EndedConnection(const std::weak_ptr<orlan::data::Connection>& watched,
                                           orlan::data::Connection* connection) {
    if (orlan::data::ConnectionPtr owned = watched.lock()) return owned;
    return orlan::data::ConnectionPtr(orlan::data::ConnectionPtr(), connection);
}

}  // namespace

Component::~Component() {
    const auto watched = watched_.lock();
    if (!watched) return;
    watched->RemoveTransactionEndListener(watchId_);
    if (!pendingErrorRows.empty()) HandOverPendingErrorRows(watched);
}

// A component that ends inside its connection's transaction (a procedure's
// own, on its caller's connection) still leaves the only record of the
// errors it told: the rows go when the transaction ends, whichever way (the
// connection let go by its last owner included), as the component would
// have written them, and never into the transaction.
void Component::HandOverPendingErrorRows(const orlan::data::ConnectionPtr& connection) {
    auto handed = std::make_shared<HandedOverRows>(TakeHeldRows(*this));
    if (connection->TransactionLevel() == 0) {
        WriteHandedOverRows(*handed, connection);
        return;
    }
    // The listener holds the rows, not the connection, which holds the listener.
    const std::weak_ptr<orlan::data::Connection> weak = connection;
    handed->listener = connection->AddTransactionEndListener([handed, weak, raw = connection.get()](bool) {
        const orlan::data::ConnectionPtr ended = EndedConnection(weak, raw);
        ended->RemoveTransactionEndListener(handed->listener);
        WriteHandedOverRows(*handed, ended);
    });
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
    if (auto old = watched_.lock()) {
        old->RemoveTransactionEndListener(watchId_);
        // Rows held for the transaction of the connection left stay with it.
        if (!pendingErrorRows.empty()) HandOverPendingErrorRows(old);
    }
    watched_ = connection;
    // Written on the connection whose transaction held them, whatever the component holds by then.
    watchId_ = connection->AddTransactionEndListener([this, watched = watched_, raw = connection.get()](bool) {
        if (!pendingErrorRows.empty()) WriteHandedOverRows(TakeHeldRows(*this), EndedConnection(watched, raw));
    });
}

}  // namespace OrlanShared
