#include "PrintedStamps.h"

#include <optional>
#include <utility>
#include <vector>

#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modErrorHandler.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Statement.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/value/Clock.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Variant.h"

namespace PrintLayouts {

struct PrintedStamp {
    std::string invoiceNumber;
    long companyID = 0;
    orlan::Variant moment;
};

namespace {

// The output under way's stamps, while one holds them; each invoice once,
// with the moment it was laid out last, as stamping each time leaves it.
struct Held {
    std::vector<PrintedStamp> stamps;
    std::string errorPoint;
};
// Of the thread, as the component's state is.
thread_local std::optional<Held> held;

orlan::data::Statement StampStatement(const PrintedStamp& stamp) {
    return {"UPDATE InvoiceHeader SET DatePrinted = ? WHERE InvoiceNumber = ? AND CompanyID = ?",
            {stamp.moment, orlan::Variant(stamp.invoiceNumber), orlan::Variant(stamp.companyID)}};
}

}  // namespace

void StampPrinted(const std::string& invoiceNumber, long companyID, const std::string& errorPoint) {
    PrintedStamp stamp{invoiceNumber, companyID, orlan::Variant(orlan::Now())};
    if (!held) {
        const orlan::data::Statement update = StampStatement(stamp);
        ThisComponent().connection->Execute(update.sql, update.parameters);
        return;
    }
    held->errorPoint = errorPoint;
    for (PrintedStamp& kept : held->stamps)
        if (kept.invoiceNumber == invoiceNumber && kept.companyID == companyID) {
            kept.moment = std::move(stamp.moment);
            return;
        }
    held->stamps.push_back(std::move(stamp));
}

HeldStamps::HeldStamps() : outermost_(!held) {
    if (outermost_) held.emplace();
}

HeldStamps::~HeldStamps() {
    if (outermost_) held.reset();
}

bool HeldStamps::WriteAfterTheDocument() {
    if (!outermost_ || held->stamps.empty()) return true;
    try {
        const orlan::interruption::WayOut documentOut;
        WriteWithTheDocument([] {}, "");
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrent(held->errorPoint, messages::kInvoiceHeaderFormatError);
        return false;
    }
}

void HeldStamps::WriteWithTheDocument(const std::function<void()>& putOut, const std::string& document) {
    const std::vector<PrintedStamp> stamps = outermost_ ? std::exchange(held->stamps, {}) : std::vector<PrintedStamp>{};
    if (stamps.empty()) {
        putOut();
        return;
    }
    orlan::data::Connection& connection = *ThisComponent().connection;
    const long level = connection.BeginTrans();
    try {
        // Sent together: one round trip for a run's invoices on a server.
        std::vector<orlan::data::Statement> updates;
        for (const PrintedStamp& stamp : stamps) updates.push_back(StampStatement(stamp));
        connection.ExecuteEach(updates);
        putOut();
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
    try {
        const orlan::interruption::WayOut documentOut;
        connection.CommitTrans();
    } catch (const orlan::RuntimeError& e) {
        if (document.empty()) throw;
        throw orlan::RuntimeError(e.Number(), e.Source(),
                                  document + " was written, but its invoices were not marked printed: " + e.Description());
    }
}

}  // namespace PrintLayouts
