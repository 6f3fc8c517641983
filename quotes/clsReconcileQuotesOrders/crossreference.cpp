// Rebuilding the quote's ten value tables in memory: every agreed-charge
// item, every billing-schedule item and the time-and-materials value are
// added up afresh, to replace the quote's rows when the rebuild is written;
// and the cross-reference row of one agreed-charge item.
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using modStringHandler::NzDouble;
using modStringHandler::NzString;
using orlan::Variant;

// Items with a Null project code share the one key kNoCode, so their values are added up together.
// An empty code is not Null and is not replaced.
std::string clsReconcileQuotesOrders::NzProjectCode(const Variant& value) {
    return value.IsNull() ? std::string(messages::kNoCode) : orlan::CStr(value);
}

// Agreed-charge items go into the quote-items set, then time and materials into both sets by one
// of three routes, then the billing schedule into its own set. The recordsets and their closing
// guards are declared outside the try, so they cover the failure path too.
bool clsReconcileQuotesOrders::UpdateCrossReferenceTable() {
    Component& component = ThisComponent();
    RecordsetPtr items;
    RecordsetPtr schedule;
    RecordsetPtr billingSchedule;
    ClosedAtEnd closeItems(items);
    ClosedAtEnd closeSchedule(schedule);
    ClosedAtEnd closeBillingSchedule(billingSchedule);
    try {
        const std::string quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
        // Later steps add to the value rows, so without this a second run would double them. The
        // quote number is read first: if that fails, the earlier rows are still there.
        mRebuild->valueRows.Clear();

        AddAgreedChargeRecords(QuoteItemsOfQuote(items), quoteNumber, kQuoteItems);

        // The estimate flag is tested first and so wins if both flags are set. This route takes
        // its project and dates from the quote header instead of reading lines.
        if (mbooTMServiceBasedOnEstimate) {
            const std::string project = NzProjectCode(QuoteField("ProjectCode"));
            const orlan::Date quoteDate = orlan::CDate(QuoteField("QuoteDate"));
            const orlan::Date saleDate = orlan::CDate(QuoteField("SaleDate"));
            for (long set : {kQuoteItems, kBillingSchedule})
                AddTMEstimateCrossReference(quoteNumber, project, quoteDate, set, saleDate);
        } else if (mbooTMServiceBasedOnActual) {
            // The work table is narrowed by logon as well as by quote number, and to
            // time-and-materials rows, so agreed-charge rows are not added here as well as by the
            // billing-schedule step below.
            mstatement =
                "SELECT * FROM wkQuoteBillingSchedule WHERE " + LogonCondition("wkQuoteBillingSchedule", "wkqb") +
                " AND wkQuoteBillingSchedule.wkqbQuoteNumber = " + Bound(quoteNumber) +
                " AND wkQuoteBillingSchedule.wkqbServiceChargeBasis = " + Bound(messages::kTimeAndMaterials) + ";";
            modDataAccessHandler::OpenRecordsetDynamic(component, mstatement.sql, mstatement.parameters, schedule);
            for (; !schedule->IsEOF(); schedule->MoveNext()) {
                orlan::data::Recordset& row = *schedule;
                const std::string project = NzProjectCode(row["wkqbProjectCode"].Value());
                // Hours, amounts and dates are converted with no fallback for Null, unlike the
                // numbers in the work-line branch below; only the project code has one.
                const double hours = orlan::CDbl(row["wkqbServiceHours"].Value());
                // Rounding comes before adding: at two digits, two rows of 0.333 add 0.33 each and
                // make 0.66, where rounding their sum would give 0.67.
                const double exTax =
                    RoundAmount(orlan::CDbl(row["wkqbBillingAmountExTax"].Value()), mintCurrencyDigitsAfterDecimal);
                const double incTax =
                    RoundAmount(orlan::CDbl(row["wkqbBillingAmountIncTax"].Value()), mintCurrencyDigitsAfterDecimal);
                const orlan::Date serviceDate = orlan::CDate(row["wkqbServiceDate"].Value());
                const orlan::Date billingDate = orlan::CDate(row["wkqbBillingDate"].Value());
                for (long set : {kQuoteItems, kBillingSchedule})
                    AddTMActualCrossReference(quoteNumber, project, serviceDate, set, billingDate, hours, exTax, incTax);
            }
        } else {
            // The work table holds the current quote's lines only, as the item charges read them.
            OpenItemWorkRows("wkQuoteItemTM", "wpci", mrstWorkQuoteItemTM);
            // The emptiness test comes first so that IsEOF is not asked of a recordset without
            // rows. The loop moves the shared member cursor and leaves it at the end, so a later
            // reader must go back to the first row, as AddTMServicesItemCharges does.
            for (; !HasNoRows(mrstWorkQuoteItemTM) && !mrstWorkQuoteItemTM->IsEOF(); mrstWorkQuoteItemTM->MoveNext()) {
                orlan::data::Recordset& line = *mrstWorkQuoteItemTM;
                for (long set : {kQuoteItems, kBillingSchedule})
                    AddTMItemCrossReference(quoteNumber, NzProjectCode(line["ProjectCode"].Value()),
                                            NzDouble(line["Rate"].Value()), NzDouble(line["TaxAmount"].Value()),
                                            NzDouble(line["EstimatedCharge"].Value()),
                                            NzDouble(line["DefaultMinimumCharge"].Value()),
                                            NzString(line["ServiceUnit"].Value()),
                                            orlan::CDate(QuoteField("QuoteDate")), set,
                                            orlan::CDate(QuoteField("SaleDate")));
            }
        }

        // mstatement is replaced before the read so that a failure report shows this statement and
        // not the one from an earlier step.
        mstatement = BillingScheduleItemsSelect(quoteNumber);
        OpenReadOnly(mstatement, billingSchedule);
        AddAgreedChargeRecords(*billingSchedule, quoteNumber, kBillingSchedule);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-022"), messages::kErrorUpdatingCrossReference,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Returns either the kept recordset or the one opened into items, so the caller's pointer must
// outlive the reference. On reuse, items stays empty, and the caller's closing guard does not
// touch the shared recordset.
orlan::data::Recordset& clsReconcileQuotesOrders::QuoteItemsOfQuote(RecordsetPtr& items) {
    // The items the quote's load read in this transaction, when it read them.
    const Statement loaded = AgreedChargeItemsSelect(std::nullopt);
    // The kept rows are used only if the recordset exists, is open and was read with the same SQL
    // and parameters. The statement built above serves for this comparison and is not run.
    if (mrstAgreedChargeItems && mrstAgreedChargeItems->State() == orlan::data::adStateOpen &&
        mstrAgreedChargeItemsKey == orlan::data::Connection::AnswerKey(loaded.sql, loaded.parameters)) {
        // An earlier reader may have left the cursor at the end, and AddAgreedChargeRecords does
        // not rewind.
        if (!HasNoRows(mrstAgreedChargeItems)) mrstAgreedChargeItems->MoveFirst();
        return *mrstAgreedChargeItems;
    }
    mstatement = QuoteItemsSelect();
    OpenReadOnly(mstatement, items);
    return *items;
}

// The number comes from the header row in hand, so QuoteRow must already stand for the quote being
// rebuilt.
Statement clsReconcileQuotesOrders::QuoteItemsSelect() const {
    return "SELECT * FROM QuoteItemAC WHERE QuoteItemAC.QuoteNumber = " + Bound(QuoteField("QuoteNumber"));
}

Statement clsReconcileQuotesOrders::BillingScheduleItemsSelect(const std::string& quoteNumber) const {
    return "SELECT * FROM QuoteBillingScheduleAC WHERE QuoteBillingScheduleAC.QuoteNumber = " + Bound(quoteNumber);
}

// Starts from the current row and leaves the recordset at its end; the caller must hand it over at
// the first row. tableChoice decides which set of tables receives the items.
void clsReconcileQuotesOrders::AddAgreedChargeRecords(orlan::data::Recordset& items, const std::string& quoteNumber,
                                                      long tableChoice) {
    for (; !items.IsEOF(); items.MoveNext()) {
        const Variant type = items["ItemType"].Value();
        const Kind* kind = type.IsNull() ? nullptr : KindOfCode(orlan::CStr(type));
        // Items with a Null or unknown type are left out of the value tables without an error.
        if (!kind) continue;
        // Comparing addresses works because KindOfCode answers with the shared constant. Unit and
        // quantity matter for services alone; other kinds pass an empty unit and 0.
        const bool service = kind == &kServices;
        // A Null date or provisional flag fails the rebuild here.
        const orlan::Date itemDate = orlan::CDate(items["QuoteOrderDate"].Value());
        const orlan::Date billingDate = orlan::CDate(items["RevenueDateFrom"].Value());
        const bool provisional = orlan::CBool(items["ProvisionalAmount"].Value());
        AddProjectCrossReferenceRecord(quoteNumber, kind->code, NzProjectCode(items["ProjectCode"].Value()),
                                       NzDouble(items["ItemNettAmount"].Value()),
                                       NzDouble(items["ItemTaxAmount"].Value()),
                                       service ? NzString(items["ItemUnit"].Value()) : std::string(),
                                       service ? NzDouble(items["ItemQuantity"].Value()) : 0.0, itemDate, tableChoice,
                                       provisional, billingDate);
    }
}

// One item feeds five tables: the cross-reference, then periods and weeks, each by item date and
// by billing date. With the two choices of tableChoice that makes the ten value tables.
void clsReconcileQuotesOrders::AddProjectCrossReferenceRecord(const std::string& quoteNumber,
                                                              const std::string& itemKind,
                                                              const std::string& projectKey, double amountIncTax,
                                                              double taxAmount, const std::string& serviceUnit,
                                                              double quantity, orlan::Date itemDate, long tableChoice,
                                                              bool provisional, orlan::Date billingDate) {
    try {
        // Hours only for a service whose unit is known; otherwise its hours columns stay as they are.
        std::optional<double> hours;
        // Quantity times minutes per unit, over 60: a quantity of 3 in a 30-minute unit gives 1.5
        // hours. An unknown unit leaves hours without a value, which is not the same as 0.
        if (itemKind == kServices.code) {
            if (const auto minutes = ServiceUnitMinutes(serviceUnit)) hours = quantity * orlan::CDbl(*minutes) / 60;
        }
        const char* table = CrossReferenceTable(tableChoice);
        // The item date is handed over for the quote-items set only; for the billing schedule the
        // column list gets no date.
        AddToValueRow(table, CrossReferenceKeys(quoteNumber, projectKey),
                      AgreedChargeColumns("qpcr", itemKind, amountIncTax, taxAmount, hours, provisional,
                                          tableChoice == kQuoteItems ? std::optional(itemDate) : std::nullopt));
        // The period and week tables take a plain number, so here missing hours become 0.
        const double writtenHours = hours.value_or(0);
        // The by-date calls take itemDate and the billing-date ones billingDate. Both are of the
        // same type, so the compiler would not notice a swap.
        AddProjectPeriodValuesRecord(quoteNumber, itemKind, projectKey, amountIncTax, taxAmount, writtenHours,
                                     itemDate, tableChoice, provisional);
        AddProjectPeriodBillingDateValuesRecord(quoteNumber, itemKind, projectKey, amountIncTax, taxAmount,
                                                writtenHours, billingDate, tableChoice, provisional);
        AddProjectWeekValuesRecord(quoteNumber, itemKind, projectKey, amountIncTax, taxAmount, writtenHours, itemDate,
                                   tableChoice, provisional);
        AddProjectWeekBillingDateValuesRecord(quoteNumber, itemKind, projectKey, amountIncTax, taxAmount,
                                              writtenHours, billingDate, tableChoice, provisional);
    } catch (...) {
        // The failure is not passed on, so AddAgreedChargeRecords goes on with the next item. What
        // this item had added before the failure stays in the value rows.
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-023"), messages::kErrorAddingCrossReference,
                                            orlan::data::ShownStatement(mstatement));
    }
}

}  // namespace SalesDesk
