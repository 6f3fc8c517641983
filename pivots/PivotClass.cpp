#include "CrossTabBuilder/PivotClass.h"

#include <cstdint>

#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "PivotRowOrder.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {
// The run-time error of a read past the last row.
constexpr long kNoCurrentRecord = 3021;
// The command time-out of the component's connection opened by a class that asks for the long one.
constexpr std::int32_t kLongOpenTimeoutSeconds = 300;
}  // namespace

PivotClass::PivotClass(const PivotDefinition& pivot, OpenTimeout openTimeout)
    : pivot_(pivot), openTimeout_(openTimeout) {}

PivotClass::~PivotClass() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void PivotClass::Initialize(const CallerContext& context) {
    ThisComponent().Initialize(context, openTimeout_ == OpenTimeout::Long
                                            ? orlan::Variant(kLongOpenTimeoutSeconds)
                                            : orlan::Variant::Missing());
    mstrCallingObjectID = context.vstrCallingObjectID;
}

void PivotClass::SetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    if (!mobjProgressBar) mobjProgressBar = std::move(progressBar);
}

PivotRowsSource PivotClass::RowsSource() const { return {pivot_.table.name, pivot_.table.keyColumn, LogonCondition()}; }

void PivotClass::DisplayProgress(const std::string& caption) {
    if (!mobjProgressBar) return;
    mobjProgressBar->pDisplayProgressKeyField(caption, caption);
    orlan::ui::DoEvents();
}

orlan::data::Statement PivotClass::LogonCondition() const { return PivotLogonCondition(pivot_); }

orlan::data::Statement PivotClass::BuildInsert(orlan::data::Recordset&) {
    orlan::Raise(kNoCurrentRecord, messages::kNoSetBasedInsert);
}

orlan::data::Statement PivotClass::InsertHead() const {
    Component& component = ThisComponent();
    std::string targets = "wkgpSystemUserID, wkgpSystemPID, wkgpObjectID";
    // The logon's key opens the select list, typed as the columns it fills.
    orlan::data::Statement sources = support::LogonValues(component);
    sources.sql += std::string(", ") + support::kTextValue;
    sources.parameters.emplace_back(pivot_.pivotId);
    for (const PivotColumn& column : pivot_.columns) {
        targets += ", " + column.workColumn;
        sources.sql += ", " + SourceColumnSql(pivot_, column);
    }
    return {"INSERT INTO wkGenericPivotMapping (" + targets + ") SELECT " + sources.sql + " FROM " + pivot_.view,
            sources.parameters};
}

std::string PivotClass::InsertHeadRowOrder() const {
    // The logon's key and the pivot id come first in the select list.
    constexpr std::size_t kKeyColumns = 3;
    return OrderBySelectPlaces(kKeyColumns + 1, kKeyColumns + pivot_.columns.size());
}

orlan::data::Statement PivotClass::InsertFromView(const orlan::data::Statement& joinsAndConditions,
                                                  orlan::data::Statement rowBound) {
    KeepRowCount("SELECT COUNT(*) FROM " + pivot_.view + joinsAndConditions, std::move(rowBound));
    orlan::data::Statement insert = InsertHead();
    AppendStatement(insert, joinsAndConditions);
    insert.sql += InsertHeadRowOrder() + ";";
    return insert;
}

void PivotClass::RequireRoomForInsert() {
    if (!mostRows_ || rowCount_.sql.empty()) return;
    const auto count = [this](const orlan::data::Statement& statement) {
        mstrSQL = statement;
        support::ScopedRecordset counted(ThisComponent());
        counted.OpenReadOnly(mstrSQL);
        return orlan::CLng(counted->Fields(0L).Value());
    };
    if (!rowBound_.sql.empty() && count(rowBound_) <= *mostRows_) return;
    RequireRoomFor(count(rowCount_));
}

void PivotClass::RequireRoomFor(long rows, bool counted) const {
    if (mostRows_ && rows > *mostRows_) RefuseRowsBeyond(pivot_, *mostRows_, counted ? std::optional<long>(rows) : std::nullopt);
}

bool PivotClass::Generate() {
    Component& component = ThisComponent();
    support::ScopedRecordset criteria(component);
    try {
        criteria.Ptr() = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
        auto buildInsert = [&] {
            if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kNoCurrentRecord, messages::kNoCriteriaRow);
            KeepRowCount({});
            orlan::data::Statement statement = BuildInsert(*criteria);
            criteria.Close();
            // Nothing is cleared or written for rows that would be too many.
            RequireRoomForInsert();
            return statement;
        };
        orlan::data::Statement insert;
        if (!ReadsCriteriaAfterClearing()) insert = buildInsert();

        DisplayProgress(messages::kPreparingPivot);
        if (!ClearRows()) orlan::Raise(kNoCurrentRecord, messages::kClearingFailed);
        if (mobjProgressBar) {
            DisplayProgress(messages::kGeneratingPivot);
            mobjProgressBar->pInitialiseProgressBar(nullptr, 2);
            mobjProgressBar->pIncrementProgressBar();
        }
        orlan::ui::DoEvents();
        // The earlier rows are gone by now: criteria that give no statement leave the pivot empty.
        if (ReadsCriteriaAfterClearing()) insert = buildInsert();

        mstrSQL = std::move(insert);
        const bool inserted = modDataAccessHandler::ExecuteSQLViaSP(component, mstrSQL.sql, mstrSQL.parameters);
        if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        orlan::ui::DoEvents();
        return inserted;
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
}

PivotClass::Outcome PivotClass::GenerateRows() {
    nothingToShow_ = false;
    if (Generate()) return Outcome::Generated;
    return nothingToShow_ ? Outcome::NothingToShow : Outcome::Failed;
}

bool PivotClass::NothingToShow() {
    nothingToShow_ = true;
    return false;
}

bool PivotClass::CheckRecordsGenerated() {
    Component& component = ThisComponent();
    support::ScopedRecordset count(component);
    try {
        const orlan::data::Statement logon = LogonCondition();
        mstrSQL = {"SELECT COUNT(" + pivot_.table.keyColumn + ") AS NumberOfRecords FROM " + pivot_.table.name +
                       " WHERE " + logon.sql,
                   logon.parameters};
        count.OpenReadOnly(mstrSQL);
        if (count.Empty()) return false;
        return orlan::CDbl(count->Fields("NumberOfRecords").Value()) != 0;
    } catch (...) {
        ReportFailure("-002", messages::kCheckTextStart, messages::kCheckTextEnd);
        return false;
    }
}

bool PivotClass::ClearRows() {
    const orlan::data::Statement logon = LogonCondition();
    mstrSQL = {"DELETE FROM " + pivot_.table.name + " WHERE " + logon.sql, logon.parameters};
    return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstrSQL.sql, mstrSQL.parameters);
}

bool PivotClass::DeleteWorkfile() {
    try {
        // The logon's own rows go on the way out of a stopped run too.
        const orlan::interruption::OwnRowsCleanUp cleanUp;
        ClearRows();
    } catch (...) {
        ReportFailure("-003", messages::kDeleteTextStart, messages::kDeleteTextEnd);
    }
    return false;
}

void PivotClass::ReportFailure(const char* step, const std::string& textStart, const std::string& textEnd) {
    ReportFailureText(step, textStart + pivot_.pivotId + textEnd);
}

void PivotClass::ReportFailureText(const char* step, const std::string& text) {
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(pivot_.componentCode, step), text,
                                        orlan::data::ShownStatement(mstrSQL.sql, mstrSQL.parameters));
}

}  // namespace CrossTabBuilder
