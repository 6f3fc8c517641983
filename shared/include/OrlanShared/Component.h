#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/CompanySettings.h"
#include "OrlanShared/StatementExecutor.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Variant.h"

namespace OrlanShared {

struct CalendarAnswers;

// One error-log row kept until the transaction it was reported in ends.
struct PendingErrorRow {
    orlan::Date errorDate;
    std::string errorPoint;
    long errorNumber = 0;
    std::string message;
    std::optional<std::string> detail;
};

// The step under which a change sent on without waiting is told, should the
// database refuse it only when a later call reads its answer: the step's
// error point and text, for the changes whose statement begins with
// `opening` (its verb and table: "INSERT INTO QuoteProjectWeekValues").
struct SentStep {
    std::string opening;
    std::string errorPoint;
    std::string text;
};

// Everything a component deliverable keeps for all of its classes: the
// caller context of the last initialise call, the database connection, the
// stored connection text, the statement executor and the error state.
// Each deliverable has one per thread (see the deliverable's ThisComponent()).
class Component {
public:
    explicit Component(std::string name);
    ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }

    // The initialise step of every component class: opens the component
    // connection (or takes over the caller's), then stores the caller
    // context. timeoutSeconds: Missing for the default of 120 seconds.
    void Initialize(const CallerContext& context, const orlan::Variant& timeoutSeconds = orlan::Variant::Missing());
    // The connection step of an initialise: with no caller's connection, opens
    // the component connection from the text and writes the converted text
    // back; else takes over the caller's connection and keeps the text as it is.
    void UseConnection(std::string& connectionText, const orlan::data::ConnectionPtr& callersConnection,
                       const orlan::Variant& timeoutSeconds = orlan::Variant::Missing());
    // Stores the context values without touching the connection.
    void StoreContext(const CallerContext& context);

    // The caller context, as the last initialise call stored it.
    std::string vstrSystemUserID;
    long vlngPID = 0;
    std::string vstrDBtype;
    std::string vstrOrlanDateEntryFormat;
    std::string vstrCallingObjectID;
    bool vbooDisplayErrorMessage = false;
    std::string vstrOrlanBuildNumber;
    std::string vstrOrlanBuildDate;
    long vlngCompanyID = 0;
    std::string vstrCurrencyCode;

    // The component connection (an object, open or closed, or none).
    orlan::data::ConnectionPtr connection;
    // The text the connection was last opened with (converted), or the
    // caller's text when the caller handed in its connection.
    std::string storedConnectionText;
    // The text the connection was last opened from, as the caller gave it.
    std::string openedFromText;
    // The data-source name the connection was last opened from, when it was
    // given a bare name; empty otherwise.
    std::string dataSourceName;
    // The step of opening the connection ("-DB1" to "-DB8").
    std::string openStep;
    // Made at first use for the connection text of that moment; let go
    // whenever the component's connection changes.
    std::unique_ptr<StatementExecutor> executor;

    // The error point and message a failing procedure hands to the handler,
    // and the handler's last result.
    std::string errorPoint;
    std::string errorMessage;
    int lastErrorResult = 0;
    // What the caller has in hand ("Quote: Q000001"): every error the
    // component reports names it, so that a report of a long run says which
    // item failed. Empty when nothing is in hand.
    std::string reportSubject;
    // Errors the database raised that the error handler has recorded: a
    // caller whose work must stand or fall whole compares it before and after.
    long databaseErrorsReported = 0;
    // Set by the error handler when an error it records shows that the
    // database itself failed (DatabaseFaults.h), not one statement; a caller
    // that must stop on such a fault clears it before its work and reads it after.
    bool databaseFaultReported = false;
    // Failures the error handler has recorded with an error in flight (caught
    // and reported, not a condition told): work that needs a look-up's answer
    // compares it before and after (FailureWatch.h).
    long failuresReported = 0;
    // What the last of those failures said was not set, when it was a
    // required setting left Null (RequiredSetting.h); empty otherwise.
    std::string unsetSetting;

    // The steps of the changes the work in hand sends on (ReportCurrentError):
    // set by that work for as long as it runs, the last one that fits a change counting.
    std::vector<SentStep> sentSteps;

    // The financial calendar's answers while a run keeps them (modCalendarHandling); none otherwise.
    std::unique_ptr<CalendarAnswers> calendarAnswers;

    // The company settings and the locale's currency format (modCompanyProcessing).
    CompanySettings companySettings;
    LocaleCurrencySettings localeCurrencySettings;

    // The timesheet and forecast rows of the quote whose billing dates are
    // being worked out, open across the routines of one run (modQuoteOrderProcessing).
    orlan::data::RecordsetPtr actualTimesheetRows;
    orlan::data::RecordsetPtr forecastTimesheetRows;

    // Error-log rows reported during a transaction on the component
    // connection, written when it ends (also when the component has ended first).
    std::vector<PendingErrorRow> pendingErrorRows;
    void WatchTransactionEnd();

private:
    void HandOverPendingErrorRows(const orlan::data::ConnectionPtr& connection);

    std::string name_;
    std::weak_ptr<orlan::data::Connection> watched_;
    int watchId_ = 0;
};

}  // namespace OrlanShared
