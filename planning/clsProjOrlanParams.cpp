/*
 * Reads the single planning parameter row and offers its columns as typed values.
 * pReadProjectOrlanParameters opens a recordset on that row and keeps it open in the object; the
 * getters copy nothing beforehand but fetch their column from it through Column on each call. The
 * read must therefore have returned true before a getter is used. The component holding the data
 * access is shared by the thread, while the recordset belongs to the object.
 */
#include "ProjectScheduler/clsProjOrlanParams.h"

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {
// The error number Column raises when a getter is called before a recordset has been opened.
constexpr long kObjectNotSet = 91;
}

// The recordset is closed first, while the data access it was opened through is still in place.
clsProjOrlanParams::~clsProjOrlanParams() {
    modDataAccessHandler::CloseRecordset(ThisComponent(), mrstParameters);
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsProjOrlanParams::pInitializeProjectOrlanParameters(const CallerContext& context) {
    ThisComponent().Initialize(context);
}

// Can be called again to read the row afresh, as the recordset of an earlier call is closed first.
// False covers both a missing row and a failure, but only an exception is reported here.
bool clsProjOrlanParams::pReadProjectOrlanParameters() {
    Component& component = ThisComponent();
    try {
        modDataAccessHandler::CloseRecordset(component, mrstParameters);
        mstatement = {
            "SELECT ProjectOrlanParameters.* FROM ProjectOrlanParameters "
            "WHERE ProjectOrlanParameters.prapUniqueID = 1",
            {}};
        // The order of the two tests matters: the recordset is looked at only after opening it
        // succeeded, since there may be none to ask otherwise.
        return modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                                 mrstParameters) &&
               !mrstParameters->IsEOF();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kParametersCode, "-001"),
                                            messages::kErrorReadingParameters, orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Checks only that a recordset is held, not that it stands on a row, so callers have to heed a
// false result of the read. The returned reference points into that recordset and should be
// converted at once, as the getters do.
const orlan::Variant& clsProjOrlanParams::Column(const char* name) const {
    if (!mrstParameters) orlan::Raise(kObjectNotSet, "The planning parameters have not been read.");
    return (*mrstParameters)[name].Value();
}

// Like the other getters, this has no catch: an unread recordset or a value that cannot be
// converted reaches the caller as an exception.
bool clsProjOrlanParams::pISYearMonthDayDocumentNumberAllocationInUse() const {
    return orlan::CBool(Column("prapYearMonthDayDocumentAlloc"));
}
bool clsProjOrlanParams::pISIncrementDocumentNumberAllocationInUse() const {
    return orlan::CBool(Column("prapIncrementingNumberAlloc"));
}
// The result has 16 bits, so the column has to hold a number from -32768 to 32767.
std::int16_t clsProjOrlanParams::pMaximumProjectsAllowedConsolidation() const {
    return orlan::CInt(Column("prapMaximumProjectsAllowedConsolidation"));
}
std::int16_t clsProjOrlanParams::pMaximumProjectsAllowedOpen() const {
    return orlan::CInt(Column("prapMaximumProjectsAllowedOpen"));
}
bool clsProjOrlanParams::pDisallowDirectEditOfResourcePlans() const {
    return orlan::CBool(Column("prapDisallowDirectEditOfResourcePlans"));
}
std::int16_t clsProjOrlanParams::pMSProject24HourCalendarStartYear() const {
    return orlan::CInt(Column("prapMSProject24HourCalendarStartYear"));
}
bool clsProjOrlanParams::pPlanShareResources() const { return orlan::CBool(Column("prapPlanShareResources")); }
std::string clsProjOrlanParams::pPlanResourcePoolName() const {
    return orlan::CStr(Column("prapPlanResourcePoolName"));
}
bool clsProjOrlanParams::pPlanResourcePoolTakesPrecedence() const {
    return orlan::CBool(Column("prapPlanResourcePoolTakesPrecedence"));
}
bool clsProjOrlanParams::pUseOrlanAvailabilityForTimephasing() const {
    return orlan::CBool(Column("prapUseOrlanAvailabilityForTimephasing"));
}
bool clsProjOrlanParams::pUseAutomationForAnalysisPlanUpdates() const {
    return orlan::CBool(Column("prapUseAutomationForAnalysisPlanUpdates"));
}
// The three version flags are independent columns; allowing one version implies nothing about the
// others.
bool clsProjOrlanParams::pAllowMSProject2003() const { return orlan::CBool(Column("prapAllowMSProject2003")); }
bool clsProjOrlanParams::pAllowMSProject2007() const { return orlan::CBool(Column("prapAllowMSProject2007")); }
bool clsProjOrlanParams::pAllowMSProject2010() const { return orlan::CBool(Column("prapAllowMSProject2010")); }
// The text is returned as stored, with no default put in its place and no check that the path
// exists.
std::string clsProjOrlanParams::pMSProjectPlanStorageRootPath() const {
    return orlan::CStr(Column("prapMSProjectPlanStorageRootPath"));
}
std::string clsProjOrlanParams::pMSProjectAnalysisProjectPlanTemplate() const {
    return orlan::CStr(Column("prapMSProjectAnalysisProjectPlanTemplate"));
}

}  // namespace ProjectScheduler
