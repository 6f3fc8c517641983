// The group's project dates: each saved item's money by project, financial
// period and, as the project's revenue allocation level asks, service and
// employee; directly, or through the revenue split of an agreed-charge
// service item.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "FieldReads.h"
#include "Generation.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modGeneralLedgerProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Currency;
using orlan::Variant;
using support::Bound;
using support::BoundDay;
using support::Statement;

// An item ends in one of three ways: it adds nothing (an agreed-charge item with a split flag of
// false that is not of kind SE), its revenue split is added line by line, or its own amounts are
// added as one contribution. Failures do not leave the method; they are reported and set
// mbooWalkFailed, which the walk has to check.
void Generation::ProcessGenerateProjectDates(orlan::data::Recordset& item) {
    try {
        // Raised inside the try, so a missing project is reported under -PD1 like other failures
        // here and fails the walk.
        if (!mrstProject)
            orlan::Raise(messages::kErrNoMasterRow,
                         "The project " + TextOrEmpty(LineField("ProjectCode").Value()) + " does not exist.");
        // This is the project's own level. For an agreed-charge item it may be lowered below,
        // which is why the contribution reads the member again later and not a copy taken here.
        mintRevenueAllocationLevelID =
            ProjectSetting(mrstProject->Fields("RevenueAllocationLevelID").Value(), LineField("ProjectCode").Value(),
                           "RevenueAllocationLevelID", messages::kRevenueAllocationLevelValues);
        const Variant& split = LineField("IsQuoteItemACServiceRevenueSplit").Value();
        // Null counts as not split here, yet differs from false in the next test. On an
        // agreed-charge run, null keeps the project's level and adds the item directly, false
        // sends it through SetServiceRevenueAllocationLevel, and true takes the split.
        const bool isSplit = !split.IsNull() && orlan::CBool(split);
        if (IsAgreedChargeRun() && !split.IsNull() && !isSplit &&
            !SetServiceRevenueAllocationLevel(TextOrEmpty(LineField("QuoteItemType").Value()),
                                              mintRevenueAllocationLevelID, LineField("Service").Value(),
                                              LineField("EmployeeNumber").Value()))
            return;
        if (isSplit) {
            // The item's own amounts are not used on this path: the allocation lines stand in for
            // them, so adding both would count the revenue twice.
            ProcessQuoteItemRevenueAllocations(orlan::CStr(LineField("CustomerQuoteNumber").Value()),
                                               orlan::CLng(LineField("QuoteItemACItemNumber").Value()),
                                               orlan::CDate(LineField("Date").Value()));
            return;
        }
        ProjectDatesContribution c;
        c.itemDate = orlan::CDate(LineField("Date").Value());
        c.projectCode = orlan::CStr(LineField("ProjectCode").Value());
        c.service = TextOrEmpty(LineField("Service").Value());
        c.employeeNumber = TextOrEmpty(LineField("EmployeeNumber").Value());
        // The period days matter on an agreed-charge run, where they are part of the row's
        // identity. On other runs UpdateGenerateProjectDates uses the item date instead.
        c.periodFrom = DateOrZero(LineField("QuoteItemServiceDateFrom").Value());
        c.periodTo = DateOrZero(LineField("QuoteItemServiceDateTo").Value());
        auto money = [this, &item](const char* column) { return orlan::CCur(ItemField(item, column).Value()); };
        c.tax = money("wigiItemTaxAmount");
        c.nett = money("wigiItemNettAmount");
        c.gross = money("wigiItemGrossAmount");
        c.discount = money("wigiItemDiscAmount");
        c.txcTax = money("wigiTXCItemTaxAmount");
        c.txcNett = money("wigiTXCItemNettAmount");
        c.txcGross = money("wigiTXCItemGrossAmount");
        c.txcDiscount = money("wigiTXCItemDiscAmount");
        c.serviceDescription = TextOrEmpty(ItemField(item, "wigiServiceDescription").Value());
        c.employeeName = TextOrEmpty(ItemField(item, "wigiEmployeeName").Value());
        // Taken after SetServiceRevenueAllocationLevel has had its chance to lower the level for
        // an item without a service or employee.
        c.level = mintRevenueAllocationLevelID;
        c.glCodeGroupID = modStringHandler::NzLong(mrstProject->Fields("GLCodeGroupID").Value());
        c.incomeCode = TextOrEmpty(ItemField(item, "wigiIncomeGeneralLedgerCode").Value());
        c.discountCode = TextOrEmpty(ItemField(item, "wigiDiscountGeneralLedgerCode").Value());
        UpdateGenerateProjectDates(std::move(c));
    } catch (...) {
        // The item's dates would be missing from its invoice: the walk fails.
        ReportFailure("-PD1", messages::kErrorProjectDates);
        // The flag is the sole sign of the failure to the caller, since the method returns nothing
        // and the exception stops here.
        mbooWalkFailed = true;
    }
}

// Lowers the level to what the item can support, so that revenue is not grouped by a service or
// employee that is blank. The answer is left in mintRevenueAllocationLevelID; the return value
// tells whether the item is of kind SE and so takes part at all.
bool Generation::SetServiceRevenueAllocationLevel(const std::string& itemKind, std::int32_t level,
                                                  const Variant& service, const Variant& employeeNumber) {
    // Set before the kind is tested, so the member is overwritten even when the result is false.
    mintRevenueAllocationLevelID = level;
    if (itemKind != "SE") return false;
    const bool noService = IsBlank(service);
    const bool noEmployee = IsBlank(employeeNumber);
    // Level 2 needs a service and level 3 an employee; without it each drops to 1, even if the
    // other one is given. Level 4 needs both.
    switch (level) {
    case 2:
        if (noService) mintRevenueAllocationLevelID = 1;
        break;
    case 3:
        if (noEmployee) mintRevenueAllocationLevelID = 1;
        break;
    case 4:
        // Level 4 falls back to whichever part is present: a service without an employee gives 2,
        // an employee without a service gives 3, neither gives 1.
        mintRevenueAllocationLevelID = noService && noEmployee ? 1 : noService ? 3 : noEmployee ? 2 : 4;
        break;
    // Level 1 needs neither part and stays. A value outside 1 to 4 also passes through;
    // UpdateGenerateProjectDates reports it and uses 1.
    default: break;
    }
    return true;
}

// Turns each revenue allocation line of one quote item into a contribution of its own, with the
// line's project, service, employee and period. The gross amounts alone are filled in; tax, nett
// and discount are left as the contribution starts. The method replaces
// mintRevenueAllocationLevelID for each line, so its value afterwards belongs to the last line
// handled.
void Generation::ProcessQuoteItemRevenueAllocations(const std::string& quoteNumber, std::int32_t quoteItemNumber,
                                                    orlan::Date itemDate) {
    Component& component = ThisComponent();
    support::ScopedRecordset lines(component);
    try {
        // Outer joins, so that a line whose master row is missing is told, not passed over unseen.
        mstatement =
            "SELECT QuoteItemProjectServiceRevAlloc.qiraLineNumber, QuoteItemProjectServiceRevAlloc.qiraProjectCode, "
            "QuoteItemProjectServiceRevAlloc.qiraServiceID, QuoteItemProjectServiceRevAlloc.qiraEmployeeNumber, "
            "QuoteItemProjectServiceRevAlloc.qiraDateFrom, QuoteItemProjectServiceRevAlloc.qiraDateTo, "
            "QuoteItemProjectServiceRevAlloc.qiraAmount, QuoteItemProjectServiceRevAlloc.qiraTXCAmount, "
            "PROJECT.\"Project Code\" AS ProjectFound, PROJECT.RevenueAllocationLevelID, PROJECT.GLCodeGroupID, "
            "EMPLOYEE.\"Employee Number\" AS EmployeeFound, EMPLOYEE.\"First Name\", EMPLOYEE.Surname, "
            "SERVICES.ServiceID AS ServiceFound, SERVICES.Description "
            "FROM QuoteItemProjectServiceRevAlloc "
            "LEFT JOIN PROJECT ON PROJECT.\"Project Code\" = QuoteItemProjectServiceRevAlloc.qiraProjectCode "
            "LEFT JOIN EMPLOYEE ON EMPLOYEE.\"Employee Number\" = QuoteItemProjectServiceRevAlloc.qiraEmployeeNumber "
            "LEFT JOIN SERVICES ON SERVICES.ServiceID = QuoteItemProjectServiceRevAlloc.qiraServiceID "
            "WHERE QuoteItemProjectServiceRevAlloc.qiraQuoteNumber = " +
            Bound(quoteNumber) +
            " AND QuoteItemProjectServiceRevAlloc.qiraQuoteItemNumber = " + Bound(quoteItemNumber) +
            " ORDER BY QuoteItemProjectServiceRevAlloc.qiraLineNumber";
        lines.OpenReadOnly(mstatement);
        // The split stands for the item row: a credit takes it back too.
        const int sign = IsCreditRun() ? -1 : 1;
        // UpdateGenerateProjectDates catches its own failures, so a line that fails there does not
        // stop the lines after it. An exception raised in this loop itself, such as from a
        // conversion, ends it.
        for (; !lines->IsEOF(); lines->MoveNext()) {
            orlan::data::Recordset& line = *lines;
            const std::string lineName = "Revenue allocation line " + quoteNumber + "/" + std::to_string(quoteItemNumber) +
                                         "/" + orlan::CStr(line["qiraLineNumber"].Value());
            const Variant& project = line["qiraProjectCode"].Value();
            const Variant& service = line["qiraServiceID"].Value();
            const Variant& employee = line["qiraEmployeeNumber"].Value();
            // Holds the first thing found missing, in the order project, service, employee, G/L
            // code group; a line lacking two of them is reported for the first. A blank or
            // placeholder service or employee needs no master row, and the code group is required
            // just when G/L codes are mandatory.
            std::string missing;
            if (line["ProjectFound"].Value().IsNull()) missing = "project " + TextOrEmpty(project);
            else if (!IsBlank(service) && !IsPlaceholder(service) && line["ServiceFound"].Value().IsNull())
                missing = "service " + TextOrEmpty(service);
            else if (!IsBlank(employee) && !IsPlaceholder(employee) && line["EmployeeFound"].Value().IsNull())
                missing = "employee " + TextOrEmpty(employee);
            else if (mbooGLCodesMandatory && line["GLCodeGroupID"].Value().IsNull())
                missing = "G/L code group of project " + TextOrEmpty(project);
            // The line is reported and left out, and the others still count. mbooWalkFailed is not
            // set here, unlike in the catch below.
            if (!missing.empty()) {
                ReportCondition("-PD4", messages::kErrorAllocationLeftOut, lineName + " names no " + missing + ".");
                continue;
            }
            const orlan::Date dateFrom = DateOrZero(line["qiraDateFrom"].Value());
            const orlan::Date dateTo = DateOrZero(line["qiraDateTo"].Value());
            // The result can be ignored because the kind passed is "SE", for which it is true.
            // What counts is the level left in the member, read into the contribution below.
            SetServiceRevenueAllocationLevel("SE",
                                             ProjectSetting(line["RevenueAllocationLevelID"].Value(), project,
                                                            "RevenueAllocationLevelID",
                                                            messages::kRevenueAllocationLevelValues),
                                             service, employee);
            ProjectDatesContribution c;
            // The lines share the item's date, which decides their financial period; the line's
            // own dates go into the period from and to.
            c.itemDate = itemDate;
            c.projectCode = orlan::CStr(project);
            c.service = TextOrEmpty(service);
            c.employeeNumber = TextOrEmpty(employee);
            c.periodFrom = dateFrom;
            c.periodTo = dateTo;
            // On a credit run a line of 250.00 is added as -250.00, in both currencies.
            c.gross = orlan::CCur(line["qiraAmount"].Value()) * Currency::FromInteger(sign);
            c.txcGross = orlan::CCur(line["qiraTXCAmount"].Value()) * Currency::FromInteger(sign);
            c.serviceDescription = TextOrEmpty(line["Description"].Value());
            // A line with a blank or placeholder employee gets this far without a matching
            // employee row; the test gives it an empty name where joining the two parts would give
            // a single space.
            c.employeeName = line["EmployeeFound"].Value().IsNull()
                                 ? std::string()
                                 : TextOrEmpty(line["First Name"].Value()) + " " + TextOrEmpty(line["Surname"].Value());
            c.level = mintRevenueAllocationLevelID;
            c.glCodeGroupID = modStringHandler::NzLong(line["GLCodeGroupID"].Value());
            // The codes are looked up afresh for the line's project, since the item's codes need
            // not fit another project. Without mandatory G/L codes they are left as the
            // contribution starts.
            if (mbooGLCodesMandatory && !IsBlank(project))
                modGeneralLedgerProcessing::GetProjectGLCodes(component, c.projectCode,
                                                              static_cast<std::int16_t>(c.glCodeGroupID),
                                                              kDebtorInvoices, "Service", c.incomeCode, c.discountCode);
            // The contribution is moved away here and must not be read again; the call after it
            // therefore takes the project and dates from the line's own variables.
            UpdateGenerateProjectDates(std::move(c));
            AccumulateServicePeriod(orlan::CStr(project), quoteNumber, 0, "", itemDate, dateFrom, dateTo, "SE", true);
        }
    } catch (...) {
        ReportFailure("-PD2", messages::kErrorQuoteItemRevenueAllocations);
        mbooWalkFailed = true;
    }
}

// Adds one contribution to the work row that shares its project, financial period and, by level,
// service and employee. A first contribution adds the row and writes it at once; later ones add to
// the held row in memory, which FlushProjectDates writes. It catches its own failures and sets
// mbooWalkFailed, so callers carry on with the next item.
void Generation::UpdateGenerateProjectDates(ProjectDatesContribution c) {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr dates;
    try {
        // Only levels 1 to 4 have a key: any other is kept whole by project.
        if (c.level < 1 || c.level > 4) {
            // The condition is reported but the money is kept: at level 1 it is grouped by project
            // and period without service or employee.
            ReportCondition("-PD5", messages::kErrorAllocationLevel,
                            "Project " + c.projectCode + messages::kAllocationLevel + std::to_string(c.level) + ".");
            c.level = 1;
        }
        std::string year, period;
        // Each day's period is looked up once a run; a day without one is asked again each time.
        if (const auto known = mFinancialPeriods.find(c.itemDate.Serial()); known != mFinancialPeriods.end()) {
            year = known->second.first;
            period = known->second.second;
        } else if (!MayHaveFinancialPeriod(c.itemDate) ||
                   !modCalendarHandling::GetFinancialYearAndPeriod(component, mstrFinancialCalendarType, c.itemDate,
                                                                   year, period) ||
                   year.empty()) {
            // Reached when the calendar rules the day out, when the look-up finds nothing, or when
            // it gives an empty year. Days without a period thus share one year and period and can
            // gather in the same row.
            year = "9999";
            period = "99";
        } else {
            mFinancialPeriods.emplace(c.itemDate.Serial(), std::pair{year, period});
        }
        const bool agreedCharge = IsAgreedChargeRun();
        // Level 1 groups by neither, 2 by service, 3 by employee, 4 by both. The key and the
        // statement below both follow these two flags.
        const bool byService = c.level == 2 || c.level == 4, byEmployee = c.level == 3 || c.level == 4;
        // A group's rows are found again for each of its items: each is read once.
        if (mlngProjectDatesSequenceNumber != mlngInvoiceSequenceNumber) {
            // The previous group's sums may still be unwritten, so they are flushed before the
            // rows are cleared; the other order would lose them. The result is not tested because
            // a failing flush sets mbooWalkFailed itself.
            FlushProjectDates();
            mProjectDates.Clear();
            mlngProjectDatesSequenceNumber = mlngInvoiceSequenceNumber;
        }
        // The held rows are the group's, of this logon: the rest of the statement's values tell them apart.
        std::string key;
        // The key must tell rows apart exactly as the statement below does. A condition added to
        // one and not the other would put money in the wrong row or miss a row already held.
        for (const std::string* part : {&c.projectCode, &year, &period}) HeldRows::AddKeyPart(key, *part);
        // A part the statement leaves out is empty, one it names is marked.
        HeldRows::AddKeyPart(key, byService ? "s" + c.service : "");
        // At level 3 a blank employee gives "e", while at level 2 the part is "", so "named but
        // blank" and "not named" remain different keys.
        HeldRows::AddKeyPart(key, byEmployee ? "e" + c.employeeNumber : "");
        // On an agreed-charge run two items of the same project with different service periods are
        // kept in separate rows. On other runs the period is left out, and the row's dates widen
        // instead.
        if (agreedCharge)
            for (const orlan::Date day : {c.periodFrom, c.periodTo})
                HeldRows::AddKeyPart(key, std::to_string(day.DatePart().Serial()));
        // Captures by reference, so it has to be used while the contribution, year and period
        // still hold their values, as Find does just below.
        const auto statementOf = [&]() -> Statement {
            Statement statement = "SELECT * FROM wkInvoiceGenerateProjectDates WHERE " +
                                  support::LogonCondition("wigp") +
                                  " AND wigpSequenceNumber = " + Bound(mlngInvoiceSequenceNumber) +
                                  " AND wigpProjectCode = " + Bound(c.projectCode);
            if (byService) statement += " AND wigpServiceID = " + Bound(c.service);
            if (byEmployee) statement += " AND wigpEmployeeNumber = " + Bound(c.employeeNumber);
            statement += " AND wigpFinancialYear = " + Bound(year) + " AND wigpFinancialPeriod = " + Bound(period);
            if (agreedCharge)
                statement += " AND wigpPeriodDateFrom = " + support::BoundDay(c.periodFrom) +
                             " AND wigpPeriodDateTo = " + support::BoundDay(c.periodTo);
            // Should several rows match, the one with the lowest row ID comes first and takes the
            // amounts.
            statement += " ORDER BY wigpRowID";
            return statement;
        };
        dates = mProjectDates.Find(key, statementOf, mstatement);
        orlan::data::Recordset& row = *dates;
        const auto field = [this, &row](const char* column) -> orlan::data::Field& {
            return mProjectDatesFields(row, column);
        };
        // No current row means that this is the group's first contribution for the key.
        const bool adding = row.IsEOF();
        // The one list of column and amount pairs, used both to fill a new row and to add to a
        // held one; an amount left out here would be lost in both cases.
        const std::pair<const char*, Currency> amounts[] = {
            {"wigpItemTaxAmount", c.tax},       {"wigpItemNettAmount", c.nett},
            {"wigpItemGrossAmount", c.gross},   {"wigpItemDiscountAmount", c.discount},
            {"wigpTXCItemTaxAmount", c.txcTax}, {"wigpTXCItemNettAmount", c.txcNett},
            {"wigpTXCItemGrossAmount", c.txcGross}, {"wigpTXCItemDiscountAmount", c.txcDiscount},
        };
        if (adding) {
            row.AddNew();
            field("wigpSystemUserID") = component.vstrSystemUserID;
            field("wigpSystemPID") = static_cast<std::int32_t>(component.vlngPID);
            field("wigpSequenceNumber") = mlngInvoiceSequenceNumber;
            field("wigpProjectCode") = c.projectCode;
            // Stored at whatever level applies. At level 1 the service and employee, with their
            // names below, are those of the row's first item and are not changed by later ones, so
            // they do not describe the whole sum.
            field("wigpServiceID") = c.service;
            field("wigpEmployeeNumber") = c.employeeNumber;
            field("wigpFinancialYear") = year;
            field("wigpFinancialPeriod") = period;
            // On an agreed-charge run the dates are the service period and stay fixed. Otherwise
            // both start as the item's date and are widened by later items.
            field("wigpPeriodDateFrom") = agreedCharge ? c.periodFrom : c.itemDate;
            field("wigpPeriodDateTo") = agreedCharge ? c.periodTo : c.itemDate;
            for (const auto& [column, amount] : amounts) field(column) = amount;
            field("wigpServiceDescription") = c.serviceDescription;
            field("wigpEmployeeName") = c.employeeName;
            field("wigpRevenueAllocationLevelID") = c.level;
            field("wigpGLCodeGroupID") = c.glCodeGroupID;
            field("wigpIncomeGeneralLedgerCode") = c.incomeCode;
            field("wigpDiscountGeneralLedgerCode") = c.discountCode;
            // The row is held after its Update has succeeded, so a row that could not be added is
            // not found again by the next item.
            row.Update();
            mProjectDates.Hold(key, mstatement, dates);
            return;
        }
        // A held row gathers the group's lines and is written when the group
        // ends: everything that may fail is worked out before the row changes,
        // so that a failing line leaves the lines before it in place.
        const Variant& from = field("wigpPeriodDateFrom").Value();
        const Variant& to = field("wigpPeriodDateTo").Value();
        // A row dated 5 to 9 March that receives an item of 12 March ends as 5 to 12 March; an
        // item of 7 March leaves it alone. A null date in the row is left null.
        const bool earlier = !agreedCharge && !from.IsNull() && c.itemDate < orlan::CDate(from);
        const bool later = !agreedCharge && !to.IsNull() && c.itemDate > orlan::CDate(to);
        // The new totals are gathered here first: a held gross of 100.00 and an item of 40.00 give
        // 140.00, with a null amount in the row read through NzCurrency.
        Currency sums[std::size(amounts)];
        for (std::size_t i = 0; i < std::size(amounts); ++i)
            sums[i] = modStringHandler::NzCurrency(field(amounts[i].first).Value()) + amounts[i].second;
        if (earlier) field("wigpPeriodDateFrom") = c.itemDate;
        if (later) field("wigpPeriodDateTo") = c.itemDate;
        // No Update follows: the changed row waits for the flush, and until then the table holds
        // the older amounts.
        for (std::size_t i = 0; i < std::size(amounts); ++i) field(amounts[i].first) = sums[i];
    } catch (...) {
        // Covers the period look-up and the building of the key as well as the row itself, so -PD3
        // does not by itself mean that a write failed.
        ReportFailure("-PD3", messages::kErrorUpdatingProjectDates);
        mbooWalkFailed = true;
        // Only a row being added is given up: a held row keeps its group's lines.
        if (dates && dates->EditMode() == orlan::data::adEditAdd) dates->CancelPendingEdit();
    }
}

// Spares the full look-up for days outside the calendar. False is a firm no; true means just that
// the look-up has to decide. Both end days belong to a period, so one from 1 to 31 March covers
// the 1st and the 31st. A calendar without rows gives false for each day.
bool Generation::MayHaveFinancialPeriod(orlan::Date day) {
    // Tests whether the calendar has been read, not whether it has rows: an empty list is stored
    // too, so an empty calendar is not read again for the next day.
    if (!mCalendarPeriods) {
        std::vector<std::pair<orlan::Date, orlan::Date>> periods;
        try {
            support::ScopedRecordset calendar(ThisComponent());
            calendar.OpenReadOnly("SELECT StartDate, EndDate FROM FinancialCalendar WHERE CalendarType = " +
                                  Bound(mstrFinancialCalendarType));
            for (; !calendar->IsEOF(); calendar->MoveNext()) {
                const Variant& from = calendar->Fields(0L).Value();
                const Variant& to = calendar->Fields(1L).Value();
                // A period without both days is left to the look-up.
                if (from.IsNull() || to.IsNull()) periods.emplace_back(orlan::Date(-1e9), orlan::Date(1e9));
                else periods.emplace_back(orlan::CDate(from), orlan::CDate(to));
            }
        } catch (...) {
            // A calendar that cannot be read ahead says nothing: every day is looked up.
            orlan::ui::WriteCaughtFailure("BillingEngine: the financial calendar could not be read ahead");
            // Replaces whatever was read before the failure, since a partial list would wrongly
            // rule days out. The result is kept, so the reading is not tried again.
            periods.assign(1, {orlan::Date(-1e9), orlan::Date(1e9)});
        }
        // Stored once the list is complete, so a half-read calendar is not used by a later call.
        mCalendarPeriods = std::move(periods);
    }
    // Only a day that no period covers is answered here; any other is looked up.
    for (const auto& [from, to] : *mCalendarPeriods)
        if (from <= day && day <= to) return true;
    // On this answer UpdateGenerateProjectDates goes straight to year 9999 and period 99 without a
    // look-up.
    return false;
}

// Writes the sums gathered in the held rows. UpdateGenerateProjectDates calls it just when an item
// of another group arrives, so the last group needs a call of its own when the walk ends. A
// failure is reported and sets mbooWalkFailed, which matters where the return value is not looked
// at.
bool Generation::FlushProjectDates() {
    return mProjectDates.Flush([this] {
        ReportFailure("-PD3", messages::kErrorUpdatingProjectDates);
        mbooWalkFailed = true;
    });
}

}  // namespace BillingEngine::proforma
