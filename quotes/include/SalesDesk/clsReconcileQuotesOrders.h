#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace SalesDesk {

namespace reconcile {
struct AgreedChargeKind;
struct ValueKey;
struct ValueColumn;
struct HeaderTotals;
struct QuoteRebuild;
}  // namespace reconcile

// Reconciles a quote or order, or the user's selection of them: recomputes
// from the items the logon's item work tables, the time-and-materials
// amounts and billing schedule, the tax by tax code, the totals of the quote
// header and of every quote version, and the quote's ten value tables by
// project, financial period and week. A run reconciles each quote in one
// transaction that first takes the quote, so that rebuilds of one quote take
// turns, and reads what it decides on under that lock; its loads clear the
// work rows of the one before in that transaction (the first clear of a run
// goes through the statement executor). The quote's rebuild (its value rows,
// added up in memory, and its header and version totals) is written last; a
// quote that fails is rolled back whole and the run goes on, unless the
// database itself failed.
class clsReconcileQuotesOrders {
public:
    clsReconcileQuotesOrders();
    // Lets the progress bar go and releases the component's statement executor.
    ~clsReconcileQuotesOrders();
    clsReconcileQuotesOrders(const clsReconcileQuotesOrders&) = delete;
    clsReconcileQuotesOrders& operator=(const clsReconcileQuotesOrders&) = delete;

    // Keeps the first progress bar handed in until pClearProgressBar.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    orlan::Variant pClearProgressBar();
    double pNumberOfRecordsReconciled() const { return mdblNumberOfRecordsReconciled; }
    double pNumberOfRecordsNotReconciled() const { return mdblNumberOfRecordsNotReconciled; }
    const std::string& pQuotesOrdersNotReconciled() const { return mstrQuotesOrdersNotReconciled; }

    // Opens the component connection (or takes the caller's), stores the
    // caller context, and reads the company's tax system and the caller
    // currency's details. Should either look-up fail, every operation of the
    // class refuses until an initialise reads them: nothing is reckoned with
    // a default in their place.
    void pInitializeReconcileQuotesOrders(const OrlanShared::CallerContext& context);

    // strQuoteOrderNumber: Missing, Null, empty or blank for the user's menu
    // selection. Each quote is taken (its header row locked) before anything
    // of it is read. Quotes with a date off the financial calendar are set
    // aside, quotes whose reconciliation failed (their dates' check among
    // it) are left as they were; both are counted and listed in
    // pQuotesOrdersNotReconciled. True when every quote
    // selected was reconciled or set aside; False when one failed, or when
    // the run itself failed or the database failed it and the run ended there.
    bool pReconcileCustomerQuotesOrders(const orlan::Variant& strQuoteOrderNumber = orlan::Variant::Missing(),
                                        bool booWorkfilesAlreadyLoaded = false,
                                        bool booOnlyUpdateCrossReferenceTable = false);

    // The quote's time-and-materials billing schedule on the actual basis, then
    // the actuals procedure over it.
    bool pReconcile_TM_Services_ACTUAL_CrossReference(const std::string& vstrQuoteNumber, bool vbolPricesIncludeGST,
                                                      double vdblDefaultTaxRate, orlan::Date vdteQuoteOrderDate,
                                                      orlan::Date vdteQuoteSaleDate);
    // The quote's time-and-materials billing schedule on the basis named.
    bool pBuild_TM_Services_Amount(const std::string& vstrQuoteNumber, bool vbolPricesIncludeGST,
                                   double vdblDefaultTaxRate, orlan::Date vdteQuoteOrderDate,
                                   orlan::Date vdteQuoteSaleDate, bool vbolTMServiceBasedOnEstimate,
                                   bool vbolTMServiceBasedOnLineItems, bool vbolTMServiceBasedOnActual,
                                   double vdblTMServiceAmountIncTax, double vdblTMServiceAmountExTax,
                                   double vdblTXCTMServiceAmountIncTax, double vdblTXCTMServiceAmountExTax);
    // The schedule's total (1) or what is still outstanding (2).
    bool pCalculate_TM_Services_Amount_Totals(std::int16_t vintTotalOrOustanding, const std::string& vstrQuoteNumber,
                                              bool vbolPricesIncludeGST, double vdblDefaultTaxRate,
                                              orlan::Date vdteQuoteOrderDate, orlan::Date vdteQuoteSaleDate,
                                              bool vbolTMServiceBasedOnEstimate, bool vbolTMServiceBasedOnLineItems,
                                              bool vbolTMServiceBasedOnActual, double& rdblServiceAmountExTax,
                                              double& rdblServiceAmountIncTax, double& rdblServiceHours,
                                              double& rdblTXCServiceAmountExTax, double& rdblTXCServiceAmountIncTax);

private:
    using RecordsetPtr = orlan::data::RecordsetPtr;
    using Kind = reconcile::AgreedChargeKind;

    // The running totals of one agreed-charge item kind, by reference.
    struct KindTotals {
        double& AmountExTax;
        double& AmountIncTax;
        double& AmountExTaxOnQuoteDate;
        double& AmountIncTaxOnQuoteDate;
        double& AmountExTaxOnOtherDates;
        double& AmountIncTaxOnOtherDates;
        double& GrossAmount;
        double& DiscAmount;
        double& TXCAmountExTax;
        double& TXCAmountIncTax;
        double& TXCGrossAmount;
        double& TXCDiscAmount;
    };
    KindTotals TotalsOf(const Kind& kind);

    // ---- Housekeeping (housekeeping.cpp)
    void ResetReconcileTotals();
    // Deletes the quote's rows of the ten value tables on the component's
    // connection, inside the quote's transaction; raises what the database raises.
    void DeleteCrossReferenceRows(const std::string& quoteNumber);
    void OpenItemWorkFiles();
    // Opens the logon's rows of a work table, for change or to read; lets the
    // recordset go instead (no rows) when the run knows the table holds none.
    void OpenLogonWorkRows(const std::string& table, const std::string& prefix, RecordsetPtr& recordset,
                           bool forChange);
    // Opens the logon's rows of an item work table for the item charges,
    // unless the load's tax totals have them open.
    void OpenItemWorkRows(const std::string& table, const std::string& prefix, RecordsetPtr& recordset);
    orlan::data::Statement LogonRowsStatement(const std::string& table, const std::string& prefix);
    void CloseItemWorkFiles();
    void ClearItemWorkFiles();
    // During a run, after a sound load: deletes the logon's rows of the work
    // tables not known clear, in the quote's transaction on the component's
    // connection, so that the next load finds the tables clear without the
    // statement executor (whose connection would wait for the rows this
    // transaction holds). The last load's rows stay for a caller that loaded
    // the work tables.
    void ClearLoadWorkRows();
    void ClearQuoteItemTMWorkFile();
    void ClearQuoteItemProductsWorkFile();
    void ClearQuoteItemServicesWorkFile();
    void ClearQuoteItemSoftwareWorkFile();
    void ClearQuoteItemMiscWorkFile();
    void ClearQuoteGSTTotalsWorkFile();
    void ClearQuoteBillingScheduleWorkFile(const std::optional<std::string>& serviceChargeBasis = std::nullopt);
    void ClearLogonRows(const std::string& table, const std::string& prefix,
                        const orlan::data::Statement& extraCondition = {});
    // The logon's rows of the work table are about to be written: a clear is needed again.
    void WritingWorkTable(const std::string& table);
    // Opens a load's rows of an item work table for adding: kept in `held`
    // when no one but the load reads them (see mHeldWorkTables), else written
    // through `written`. Answers the recordset the rows go to.
    RecordsetPtr& StartItemWorkRows(const std::string& table, RecordsetPtr& held, RecordsetPtr& written);
    // The recordset of an item work table (its rows kept in it, when they are).
    RecordsetPtr& ItemWorkRecordsetOf(const std::string& table);
    // The billing schedule opened to add a step's rows; in a run's quote
    // transaction they are kept until WriteKeptScheduleRows sends them together.
    void OpenScheduleForAdding(RecordsetPtr& schedule);
    void WriteKeptScheduleRows(const RecordsetPtr& schedule);
    // After a step's failure: writes the rows it kept, reporting a failure to at the step.
    void WriteScheduleRowsBeforeFailure(const RecordsetPtr& schedule, const char* step);
    // Lets go of the work rows kept in memory, as a clear of the tables does.
    void DropHeldWorkRows();
    void InitialiseProgress(orlan::data::Recordset* recordset, std::int32_t numberOfRecords);
    void IncrementProgress();
    bool RunTMServicesActualCrossReferenceSP(const std::string& quoteNumber, bool pricesIncludeGST,
                                             double defaultTaxRate, orlan::Date quoteOrderDate,
                                             orlan::Date quoteSaleDate);

    // ---- The class (frame.cpp)
    // Raises what the initialise step told of a look-up that failed, if one did.
    void RefuseWithoutSetUp() const;

    // ---- The run (run.cpp)
    enum class QuoteOutcome { Reconciled, SetAside, Failed, DatabaseFailed };
    orlan::data::Statement BuildQuoteSelection(const orlan::Variant& quoteNumber, RecordsetPtr& menu);
    void SetQuoteAside(const std::string& quoteNumber);
    void ListFailedQuote(const std::string& quoteNumber);
    // The message of quotes set aside and quotes that failed, as pQuotesOrdersNotReconciled gives it.
    std::string NotReconciledList(bool databaseFailed) const;

    // ---- One selected quote, its loads and its rebuild (rebuild.cpp)
    QuoteOutcome ReconcileSelectedQuote();
    // The quote in one transaction: taken, its dates checked, its load and
    // each version's, and its rebuild written; rolled back whole unless it
    // was reconciled.
    QuoteOutcome ReconcileInTransaction();
    // What the quote's reconciliation decides on, read once the quote is
    // taken: its date and its dates' check, then its versions. Reconciled
    // when the loads may go on.
    QuoteOutcome CheckTakenQuote();
    // The quote's load, then each version's, each after the work rows of the
    // one before are cleared on the component's connection (ClearLoadWorkRows).
    bool ReconcileLoads();
    // False once anything of the quote failed that its steps passed over: a
    // database error, or a work table left uncleared.
    bool QuoteStillSound() const;
    bool WriteRebuild();
    // Whether the database has failed the run: the connection is lost, or an
    // error reported here or by the statement executor since the run began
    // showed a database fault.
    void StartWatchingForDatabaseFaults();
    bool DatabaseFailedRun() const;

    // ---- One quote or version (quote.cpp)
    bool ReconcileQuote();
    // Opens the quote's versions into mrstQuoteVersionHeader.
    bool OpenQuoteVersions();
    orlan::data::Statement QuoteVersionsSelect() const;
    // The version in hand.
    bool ReconcileQuoteVersion();
    // Inside a catch block: the failure of a version, which names the quote.
    void ReportVersionFailure();
    void SetQuoteHeaderValues(bool pricesIncludeGST, bool tmServiceBasedOnEstimate, double estimatedChargeAmount,
                              double estimatedChargeHours, bool tmServiceBasedOnActual, double defaultTaxRate,
                              double txcEstimatedChargeAmount);
    // Keeps a quote's or version's settings and loads its currency; raises when the currency is unknown.
    void TakeHeaderSettings(orlan::data::Recordset& header);
    // Loads the details of the quote's currency into the TXC members; false when it is unknown.
    bool LoadQuoteCurrency(const std::string& currencyCode);

    // ---- Reads sent ahead (readahead.cpp)
    // Sends the reads (the statements their opens run) in one round trip,
    // adding their answers to those read ahead; each open of one of them then
    // takes its answer. Raises the failure of the first that failed, with
    // mstatement the statement that failed.
    void ReadTogether(const std::vector<orlan::data::Statement>& reads);
    // The same, outside a quote's transaction, in place of those read ahead:
    // should a statement be refused, each is read again where it is needed;
    // a failure of the database itself is raised.
    void ReadAhead(const std::vector<orlan::data::Statement>& reads);
    // Opens as Recordset::Open does, read-only (keyset) unless told, or with
    // the answer read ahead for the statement the open runs.
    void OpenReadOnly(const orlan::data::Statement& statement, RecordsetPtr& recordset);
    void OpenAnswered(const orlan::data::Statement& statement, RecordsetPtr& recordset,
                      orlan::data::CursorTypeEnum cursorType, orlan::data::LockTypeEnum lockType);
    // Takes the quote for its transaction and reads its header row under the
    // lock (mrstQuoteHeaderHeld). Where the server takes statements together,
    // its versions, its item dates and its own load's reads go with the lock,
    // each after it; false when one failed, told under the step whose read it was.
    bool TakeQuote();
    // Where the server takes statements together: the reads of the quote's
    // loads that were not sent with its lock (its versions', and any the
    // header read under the lock asks otherwise), in one round trip.
    bool ReadLoadsAhead();
    // The rows the quote's loads read that no write of its transaction
    // changes, as each load asks them; with its versions' when asked.
    std::vector<orlan::data::Statement> ReadsOfTheQuoteLoads(bool withVersions);

    // ---- Date check (datecheck.cpp)
    // Whether the quote's dates lie in the financial calendar; NotMade when a
    // read or look-up the check needs failed (told under "-002").
    enum class DatesCheck { OnCalendar, OffCalendar, NotMade };
    DatesCheck CheckQuoteOrderDatesValid(const orlan::Date& quoteDate);
    bool IsDateInFinancialCalendar(const orlan::Variant& date);
    // The calendar's financial year and period, or week-end date, of a day,
    // as its look-up gives them to empty outputs.
    bool YearPeriodOf(orlan::Date date, std::string& year, std::string& period);
    bool WeekEndOf(orlan::Date date, orlan::Date& weekEnd);
    bool ItemDatesInFinancialCalendar();
    // The dates of the quote's agreed-charge items and billing schedule, in one read.
    orlan::data::Statement ItemDatesSelect() const;

    // ---- Reference look-ups kept for the run (lookups.cpp)
    // The column of the statement's first row; none when it finds no row.
    // Raises what the database raises, and keeps nothing then.
    std::optional<orlan::Variant> LookUp(const orlan::data::Statement& statement, const char* column);
    // The minutes of a unit; none for a unit ServiceUnits does not hold.
    std::optional<orlan::Variant> ServiceUnitMinutes(const std::string& serviceUnit);

    // ---- Loading the work files (load.cpp)
    bool LoadItemWorkFiles(const bool& booVersion);

    // ---- Agreed-charge item work files (acitems.cpp)
    void BuildQuoteItemProductsWorkFile(const bool& booVersion);
    void BuildQuoteItemServicesWorkFile(const bool& booVersion);
    void BuildQuoteItemSoftwareWorkFile(const bool& booVersion);
    void BuildQuoteItemMiscWorkFile(const bool& booVersion);
    void BuildAgreedChargeWorkFile(const Kind& kind, bool version);
    // The agreed-charge items of every kind of the quote or version in hand,
    // by item number: read once a load, each kind's builder taking its own.
    orlan::data::Recordset& AgreedChargeItemsOfLoad(bool version);
    void AddAgreedChargeItemTotals(const Kind& kind, orlan::data::Recordset& item);
    // The items of a table of the quote, or of one of its versions, by item number.
    orlan::data::Statement ItemsSelect(const std::string& quoteTable, const std::string& versionTable,
                                       std::optional<double> version, const std::string& ending) const;
    orlan::data::Statement AgreedChargeItemsSelect(std::optional<double> version) const;
    orlan::data::Statement TMItemsSelect(std::optional<double> version) const;
    // The number of the version in hand for a version's load; none for the quote's own.
    std::optional<double> VersionOfLoad(bool version) const;

    // ---- Time-and-materials item work file (tmitems.cpp)
    void BuildQuoteItemTMWorkFile(const bool& booVersion);
    void AddQuoteItemTMTotals();

    // ---- Time-and-materials amounts and billing schedule (tmschedule.cpp)
    void StartTMSchedule(const std::string& quoteNumber);
    void LoadTXCCurrencyDetails(const std::string& quoteNumber);
    // The reads of the quote's time-and-materials schedule: its currency, its
    // unbilled time and its invoiced items.
    orlan::data::Statement CurrencyCodeSelect(const std::string& quoteNumber) const;
    orlan::data::Statement UnbilledTimeSelect(const std::string& quoteNumber);
    orlan::data::Statement InvoicedTMItemsSelect(const std::string& quoteNumber) const;
    void AddTMEstimateScheduleRow(const std::string& quoteNumber, orlan::Date orderDate, orlan::Date saleDate,
                                  double amountIncTax, double amountExTax, double txcAmountIncTax,
                                  double txcAmountExTax);
    void AddTMLineItemsScheduleRow(const std::string& quoteNumber, orlan::Date orderDate, orlan::Date saleDate,
                                   double amountIncTax, double amountExTax, double txcAmountIncTax,
                                   double txcAmountExTax);
    void AddTMQuotedScheduleRow(const char* step, const char* text, const std::string& quoteNumber,
                                orlan::Date orderDate, orlan::Date saleDate, double amountIncTax, double amountExTax,
                                double txcAmountIncTax, double txcAmountExTax);
    void AddTMActualTimesheetScheduleRows(const std::string& quoteNumber, bool pricesIncludeGST,
                                          double defaultTaxRate);
    void AddTMInvoicedScheduleRows(const std::string& quoteNumber, orlan::Date orderDate, orlan::Date saleDate,
                                   bool basedOnEstimate, bool basedOnLineItems);
    void StartScheduleRow(orlan::data::Recordset& schedule, const std::string& quoteNumber);
    void AdvanceBillingScheduleItemNumber();

    // ---- Tax by tax code (gsttotals.cpp, tmgsttotals.cpp)
    void BuildGSTGrandTotals();
    void CalculateQuoteGrandTotals();
    void AddProductsGSTTotals();
    void AddServicesACGSTTotals();
    void AddSoftwareGSTTotals();
    void AddMiscGSTTotals();
    void AddAgreedChargeGSTTotals(const Kind& kind);
    void AddServicesTMGSTTotals();
    void AddServicesTMEstimatedGSTTotals();
    void AddServicesTMActualGSTTotals();
    void AddQuoteDefaultTaxCodeTotals(double amountExTax, double amountIncTax, double txcAmountExTax,
                                      double txcAmountIncTax);
    // Adds amounts to the row of the tax code, or adds the row; its tax stays
    // 0 until the rows are completed.
    void AddToGSTTotalsRow(const orlan::Variant& taxCode, const orlan::Variant& taxRate, double invoiceAmount,
                           double invoiceNettAmount, double txcInvoiceAmount, double txcInvoiceNettAmount);
    void CompleteGSTTaxColumns();
    // A tax code the company does not have keeps the rules' totals (no tax),
    // and is reported once for the quote.
    void ReportUnknownTaxCode(const orlan::Variant& taxCode);

    // ---- Item charges and invoice totals (charges.cpp)
    bool CalculateItemCharges();
    void AddProductsItemCharges();
    void AddServicesItemCharges();
    void AddSoftwareItemCharges();
    void AddMiscItemCharges();
    void AddAgreedChargeItemCharges(const Kind& kind);
    void AddTMServicesItemCharges();
    void AddItemChargeTotals(const std::string& kindCode);
    bool CalculateGSTInvoiceTotals();
    void CountItemCharges(long rows);
    RecordsetPtr& WorkRecordsetOf(const Kind& kind);

    // ---- Header totals (header.cpp)
    // The totals the quote's or version's header row is to receive, kept for the rebuild.
    reconcile::HeaderTotals TakeHeaderTotals(bool booVersion);
    // Writes the header totals kept, answered together with the quote's
    // writes sent before them; a header row that is gone, or that the
    // database keeps from changing (a trigger, a rule), fails the quote.
    bool UpdateQuoteOrderHeaders();
    orlan::data::Statement HeaderUpdate(const reconcile::HeaderTotals& totals);

    // ---- Value tables (crossreference.cpp, valuerecords.cpp, tmvalues.cpp)
    bool UpdateCrossReferenceTable();
    // The quote's agreed-charge items, as its load read them or else read into `items`.
    orlan::data::Recordset& QuoteItemsOfQuote(RecordsetPtr& items);
    orlan::data::Statement QuoteItemsSelect() const;
    orlan::data::Statement BillingScheduleItemsSelect(const std::string& quoteNumber) const;
    void AddAgreedChargeRecords(orlan::data::Recordset& items, const std::string& quoteNumber, long tableChoice);
    static std::string NzProjectCode(const orlan::Variant& value);
    void AddProjectCrossReferenceRecord(const std::string& quoteNumber, const std::string& itemKind,
                                        const std::string& projectKey, double amountIncTax, double taxAmount,
                                        const std::string& serviceUnit, double quantity, orlan::Date itemDate,
                                        long tableChoice, bool provisional, orlan::Date billingDate);
    void AddProjectPeriodValuesRecord(const std::string& quoteNumber, const std::string& itemKind,
                                      const std::string& projectCode, double amountIncTax, double taxAmount,
                                      double hours, orlan::Date itemDate, long tableChoice, bool provisional);
    void AddProjectPeriodBillingDateValuesRecord(const std::string& quoteNumber, const std::string& itemKind,
                                                 const std::string& projectCode, double amountIncTax,
                                                 double taxAmount, double hours, orlan::Date billingDate,
                                                 long tableChoice, bool provisional);
    void AddProjectWeekValuesRecord(const std::string& quoteNumber, const std::string& itemKind,
                                    const std::string& projectCode, double amountIncTax, double taxAmount,
                                    double hours, orlan::Date itemDate, long tableChoice, bool provisional);
    void AddProjectWeekBillingDateValuesRecord(const std::string& quoteNumber, const std::string& itemKind,
                                               const std::string& projectCode, double amountIncTax, double taxAmount,
                                               double hours, orlan::Date billingDate, long tableChoice,
                                               bool provisional);
    void AddAgreedChargePeriodRecord(bool byBillingDate, const std::string& quoteNumber, const std::string& itemKind,
                                     const std::string& projectCode, double amountIncTax, double taxAmount,
                                     double hours, orlan::Date date, long tableChoice, bool provisional);
    void AddAgreedChargeWeekRecord(bool byBillingDate, const std::string& quoteNumber, const std::string& itemKind,
                                   const std::string& projectCode, double amountIncTax, double taxAmount,
                                   double hours, orlan::Date date, long tableChoice, bool provisional);
    // The columns an agreed-charge item adds to; the original and variation
    // split only when splitBySaleDate names the item's date.
    // (hours: none for an item whose service unit was not found.)
    std::vector<reconcile::ValueColumn> AgreedChargeColumns(const std::string& prefix, const std::string& itemKind,
                                                            double amountIncTax, double taxAmount,
                                                            std::optional<double> hours, bool provisional,
                                                            std::optional<orlan::Date> splitBySaleDate);
    // Whether a date is the quote's own date, to the second; an empty one never is.
    bool IsOnQuoteDate(const orlan::Variant& date) const;

    void AddTMItemCrossReference(const std::string& quoteNumber, const std::string& projectCode, double rate,
                                 double taxAmount, double estimatedQuantity, double minimumQuantity,
                                 const std::string& serviceUnit, orlan::Date serviceDate, long tableSet,
                                 orlan::Date billingDate);
    void AddTMEstimateCrossReference(const std::string& quoteNumber, const std::string& projectCode,
                                     orlan::Date serviceDate, long tableSet, orlan::Date billingDate);
    void AddTMActualCrossReference(const std::string& quoteNumber, const std::string& projectCode,
                                   orlan::Date serviceDate, long tableSet, orlan::Date billingDate, double hours,
                                   double amountExTax, double amountIncTax);
    // Adds the three figures to the cross-reference row, then to the period and week rows.
    void AddTMFigures(const std::string& quoteNumber, const std::string& projectCode, orlan::Date serviceDate,
                      long tableSet, orlan::Date billingDate, double amountExTax, double amountIncTax, double hours);
    void AddTMPeriodValues(const std::string& quoteNumber, const std::string& projectCode, double amountExTax,
                           double amountIncTax, double hours, orlan::Date date, long tableSet);
    void AddTMPeriodBDValues(const std::string& quoteNumber, const std::string& projectCode, double amountExTax,
                             double amountIncTax, double hours, orlan::Date date, long tableSet);
    void AddTMWeekValues(const std::string& quoteNumber, const std::string& projectCode, double amountExTax,
                         double amountIncTax, double hours, orlan::Date date, long tableSet);
    void AddTMWeekBDValues(const std::string& quoteNumber, const std::string& projectCode, double amountExTax,
                           double amountIncTax, double hours, orlan::Date date, long tableSet);
    void AddTMPeriodFigures(bool byBillingDate, const std::string& quoteNumber, const std::string& projectCode,
                            double amountExTax, double amountIncTax, double hours, orlan::Date date, long tableSet);
    void AddTMWeekFigures(bool byBillingDate, const std::string& quoteNumber, const std::string& projectCode,
                          double amountExTax, double amountIncTax, double hours, orlan::Date date, long tableSet);

    // Adds to the rebuild's row of the keys, or adds the row with its keys
    // and the caller's company.
    void AddToValueRow(const char* table, const std::vector<reconcile::ValueKey>& keys,
                       const std::vector<reconcile::ValueColumn>& columns);
    // The header row of the quote in hand: as read under the quote's lock
    // once it is taken, before that as the run's selection read it.
    orlan::data::Recordset& QuoteRow() const;
    const orlan::Variant& QuoteField(const char* name) const;

    // ---- Members
    // The quote in hand's value rows and header totals until they are
    // written, and what its reconciliation has met so far.
    std::unique_ptr<reconcile::QuoteRebuild> mRebuild;
    // During a run, the work tables whose rows of the logon the run has
    // cleared and not written since, so that clearing them again is skipped:
    // no one else writes a logon's work rows while its run goes on. None
    // outside a run, and emptied whenever a transaction is rolled back.
    std::optional<std::set<std::string>> mWorkTablesKnownClear;
    // The item work tables whose rows of the load in hand are kept in their
    // recordsets instead of the database: in a run's quote transaction the
    // rows would be cleared again before it commits, and only the load reads
    // them, through those same recordsets.
    std::set<std::string> mHeldWorkTables;
    // During a run, what each reference look-up answered (LookUp); none outside a run.
    std::optional<std::map<std::string, std::optional<orlan::Variant>>> mRunLookups;
    // During a run, the details of each quote currency found (LoadQuoteCurrency); none outside a run.
    struct CurrencyDetails {
        std::string name, abbreviatedName, symbol, decimalSymbol, digitGroupingSymbol;
        std::int16_t digitsAfterDecimal = 0, digitGrouping = 0;
    };
    std::optional<std::map<std::string, CurrencyDetails>> mRunCurrencies;
    // During a run, the calendar's answers by day (YearPeriodOf, WeekEndOf):
    // one look-up a day, not one a figure; none outside a run.
    struct RunCalendarDays {
        std::map<double, std::pair<std::string, std::string>> yearsAndPeriods;
        std::map<double, orlan::Date> weekEnds;
    };
    std::optional<RunCalendarDays> mRunCalendarDays;
    RecordsetPtr mrstQuoteHeader;
    // The quote in hand's header row read under its lock, while its transaction lasts.
    RecordsetPtr mrstQuoteHeaderHeld;
    RecordsetPtr mrstWorkQuoteItemProducts;
    RecordsetPtr mrstWorkQuoteItemServices;
    RecordsetPtr mrstWorkQuoteItemTM;
    RecordsetPtr mrstWorkQuoteItemSoftware;
    RecordsetPtr mrstWorkQuoteItemMisc;
    RecordsetPtr mrstQuoteItems;
    RecordsetPtr mrstAgreedChargeItems;
    // The statement that read mrstAgreedChargeItems, by its text and values (Connection::AnswerKey).
    std::string mstrAgreedChargeItemsKey;
    RecordsetPtr mrstQuoteVersionHeader;
    RecordsetPtr mrstTimesheets;
    RecordsetPtr mrstInvoiceItems;
    // Answers read ahead, by the text and values of the statement an open
    // runs (Connection::AnswerKey): each taken once, and those left forgotten
    // when the quote's transaction, or the step that read them, ends.
    std::map<std::string, orlan::data::QueryResult> mReadAhead;
    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    double mdblNumberOfRecordsReconciled = 0;
    double mdblNumberOfRecordsNotReconciled = 0;
    std::string mstrQuotesOrdersNotReconciled;
    // The run's quotes set aside for their dates, and those that failed, joined by ",".
    std::string mstrQuotesSetAside;
    std::string mstrQuotesFailed;
    bool mbooWorkfilesAlreadyLoaded = false;
    bool mbooOnlyUpdateCrossReferenceTable = false;
    std::string mstrTaxSystem;
    bool mbooPricesIncludeGST = false;
    bool mbooTMServiceBasedOnEstimate = false;
    bool mbooTMServiceBasedOnActual = false;
    double mdblDefaultTaxRate = 0;

    // Running totals of the agreed-charge kinds.
    double mdblProductsAmountExTax = 0, mdblProductsAmountIncTax = 0;
    double mdblProductsAmountExTaxOnQuoteDate = 0, mdblProductsAmountIncTaxOnQuoteDate = 0;
    double mdblProductsAmountExTaxOnOtherDates = 0, mdblProductsAmountIncTaxOnOtherDates = 0;
    double mdblProductsGrossAmount = 0, mdblProductsDiscAmount = 0;
    double mdblTXCProductsAmountExTax = 0, mdblTXCProductsAmountIncTax = 0;
    double mdblTXCProductsGrossAmount = 0, mdblTXCProductsDiscAmount = 0;
    double mdblServicesAmountExTax = 0, mdblServicesAmountIncTax = 0;
    double mdblServicesAmountExTaxOnQuoteDate = 0, mdblServicesAmountIncTaxOnQuoteDate = 0;
    double mdblServicesAmountExTaxOnOtherDates = 0, mdblServicesAmountIncTaxOnOtherDates = 0;
    double mdblServicesGrossAmount = 0, mdblServicesDiscAmount = 0;
    double mdblTXCServicesAmountExTax = 0, mdblTXCServicesAmountIncTax = 0;
    double mdblTXCServicesGrossAmount = 0, mdblTXCServicesDiscAmount = 0;
    double mdblSoftwareAmountExTax = 0, mdblSoftwareAmountIncTax = 0;
    double mdblSoftwareAmountExTaxOnQuoteDate = 0, mdblSoftwareAmountIncTaxOnQuoteDate = 0;
    double mdblSoftwareAmountExTaxOnOtherDates = 0, mdblSoftwareAmountIncTaxOnOtherDates = 0;
    double mdblSoftwareGrossAmount = 0, mdblSoftwareDiscAmount = 0;
    double mdblTXCSoftwareAmountExTax = 0, mdblTXCSoftwareAmountIncTax = 0;
    double mdblTXCSoftwareGrossAmount = 0, mdblTXCSoftwareDiscAmount = 0;
    double mdblMiscAmountExTax = 0, mdblMiscAmountIncTax = 0;
    double mdblMiscAmountExTaxOnQuoteDate = 0, mdblMiscAmountIncTaxOnQuoteDate = 0;
    double mdblMiscAmountExTaxOnOtherDates = 0, mdblMiscAmountIncTaxOnOtherDates = 0;
    double mdblMiscGrossAmount = 0, mdblMiscDiscAmount = 0;
    double mdblTXCMiscAmountExTax = 0, mdblTXCMiscAmountIncTax = 0;
    double mdblTXCMiscGrossAmount = 0, mdblTXCMiscDiscAmount = 0;

    // Running totals of the time-and-materials services.
    double mdblTMServicesAmountExTax = 0, mdblTMServicesAmountIncTax = 0;
    double mdblTMServicesGrossAmount = 0, mdblTMServicesDiscAmount = 0;
    double mdblTXCTMServicesAmountExTax = 0, mdblTXCTMServicesAmountIncTax = 0;
    double mdblTXCTMServicesGrossAmount = 0, mdblTXCTMServicesDiscAmount = 0;
    // The quote's actual time and materials; kept from quote to its versions.
    double mdblTMServicesTotalHours = 0;
    double mdblTMServicesTotalAmountExTax = 0, mdblTMServicesTotalAmountIncTax = 0;
    double mdblTXCTMServicesTotalAmountExTax = 0, mdblTXCTMServicesTotalAmountIncTax = 0;
    // 32-bit: a long order's time can pass 32,767 schedule rows.
    std::int32_t mintBillingScheduleItemNumber = 0;
    double mdblEstimatedChargeHours = 0;
    double mdblEstimatedChargeAmountExTax = 0, mdblEstimatedChargeAmountIncTax = 0;
    double mdblTXCEstimatedChargeAmountExTax = 0, mdblTXCEstimatedChargeAmountIncTax = 0;

    // Grand totals.
    double mdblTotalGrossAmount = 0, mdblTotalDiscAmount = 0;
    double mdblTXCTotalGrossAmount = 0, mdblTXCTotalDiscAmount = 0;
    std::int16_t mintItemChargeCount = 0;
    double mdblInvoiceTaxAmount = 0, mdblTXCInvoiceTaxAmount = 0;

    std::int32_t mlngNumberOfRecords = 0;
    std::string mstrCallingObjectID;

    // The caller's currency.
    std::string mstrCurrencyName, mstrCurrencyAbbreviatedName, mstrCurrencySymbol;
    std::string mstrCurrencyDecimalSymbol, mstrCurrencyDigitGroupingSymbol;
    std::int16_t mintCurrencyDigitsAfterDecimal = 0, mintCurrencyDigitGrouping = 0;
    // The transaction currency of the quote in hand.
    std::string mstrTXCCurrencyName, mstrTXCCurrencyAbbreviatedName, mstrTXCCurrencySymbol;
    std::string mstrTXCCurrencyDecimalSymbol, mstrTXCCurrencyDigitGroupingSymbol;
    std::int16_t mintTXCCurrencyDigitsAfterDecimal = 0, mintTXCCurrencyDigitGrouping = 0;
    std::string mstrTXCQuoteNumber;
    // What the initialise step tells of a look-up of its own that failed
    // (FailureWatch::StopText): every operation then refuses with it.
    std::string mstrSetUpFailure;
};

}  // namespace SalesDesk
