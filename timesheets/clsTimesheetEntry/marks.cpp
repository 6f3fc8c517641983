// The packed texts of a day row's invoice and accrual facts.
#include "Entry.h"
#include "orlan/value/Value.h"

namespace HoursCapture::entry {
namespace {

using orlan::Variant;

std::string TextOf(const Variant& value) { return value.IsNull() ? std::string() : orlan::CStr(value); }
std::string IdOf(const Variant& value) { return value.IsNull() ? "0" : std::to_string(orlan::CLng(value)); }
std::string AmountOf(const Variant& value) { return value.IsNull() ? std::string() : orlan::CCur(value).ToString(); }
std::string DateOf(const Variant& value) { return value.IsNull() ? "0" : orlan::IsoDateTime(orlan::CDate(value)); }

std::string Joined(std::initializer_list<std::string> fields) {
    std::string text;
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) text += "|";
        text += field;
        first = false;
    }
    return text;
}

}  // namespace

std::string PackInvoiceRun(orlan::data::Recordset& dayRow) {
    return Joined({IdOf(dayRow["InvoiceRunID"].Value()), TextOf(dayRow["InvoiceRunType"].Value())});
}

std::string PackInvoice(orlan::data::Recordset& dayRow) {
    return Joined({TextOf(dayRow["InvoiceNumber"].Value()), IdOf(dayRow["InvoiceItemNumber"].Value()),
                   AmountOf(dayRow["InvoiceItemAmount"].Value())});
}

std::string PackAccrual(orlan::data::Recordset& dayRow, const std::string& prefix) {
    const std::string amount = prefix == "CreditorAccrual" ? "CostAmount" : "RevenueAmount";
    auto value = [&](const std::string& column) { return dayRow[prefix + column].Value(); };
    return Joined({TextOf(value("Reference")), TextOf(value("FinancialYear")), TextOf(value("FinancialPeriod")),
                   IdOf(value("ItemNumber")), AmountOf(value(amount)), DateOf(value("DateCreated"))});
}

}  // namespace HoursCapture::entry
