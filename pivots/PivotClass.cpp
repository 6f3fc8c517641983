#include "CrossTabBuilder/PivotClass.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {
// The run-time error of a read past the last row.
constexpr long kNoCurrentRecord = 3021;
}  // namespace

PivotClass::PivotClass(const PivotDefinition& pivot) : pivot_(pivot) {}

PivotClass::~PivotClass() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void PivotClass::Initialize(const CallerContext& context) {
    ThisComponent().Initialize(context);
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

std::string PivotClass::LogonCondition() const {
    Component& component = ThisComponent();
    const PivotWorkTable& table = pivot_.table;
    std::string condition = table.userColumn + " = " + support::TextLiteral(component, component.vstrSystemUserID) +
                            " AND " + table.pidColumn + " = " + std::to_string(component.vlngPID);
    if (!table.objectColumn.empty())
        condition += " AND " + table.objectColumn + " = " + support::TextLiteral(component, pivot_.pivotId);
    return condition;
}

std::string PivotClass::BuildInsert(orlan::data::Recordset&) {
    orlan::Raise(kNoCurrentRecord, messages::kNoSetBasedInsert);
}

std::string PivotClass::InsertHead() const {
    Component& component = ThisComponent();
    std::string targets = "wkgpSystemUserID, wkgpSystemPID, wkgpObjectID";
    std::string sources = support::TextLiteral(component, component.vstrSystemUserID) + ", " +
                          std::to_string(component.vlngPID) + ", " + support::TextLiteral(component, pivot_.pivotId);
    for (const PivotColumn& column : pivot_.columns) {
        targets += ", " + column.workColumn;
        sources += ", " + SourceColumnSql(pivot_, column);
    }
    return "INSERT INTO wkGenericPivotMapping (" + targets + ") SELECT " + sources + " FROM " + pivot_.view;
}

bool PivotClass::Generate() {
    Component& component = ThisComponent();
    support::ScopedRecordset criteria(component);
    try {
        criteria.Ptr() = modMainMenu::GetMainMenu(component, mstrCallingObjectID);
        auto buildInsert = [&] {
            if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kNoCurrentRecord, messages::kNoCriteriaRow);
            std::string statement = BuildInsert(*criteria);
            criteria.Close();
            return statement;
        };
        std::string insert;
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

        mstrSQL = insert;
        const bool inserted = modDataAccessHandler::ExecuteSQLViaSP(component, mstrSQL);
        if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        orlan::ui::DoEvents();
        return inserted;
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
}

bool PivotClass::CheckRecordsGenerated() {
    Component& component = ThisComponent();
    support::ScopedRecordset count(component);
    try {
        mstrSQL = "SELECT COUNT(" + pivot_.table.keyColumn + ") AS NumberOfRecords FROM " + pivot_.table.name +
                  " WHERE " + LogonCondition();
        count.OpenReadOnly(mstrSQL);
        if (count.Empty()) return false;
        return orlan::CDbl(count->Fields("NumberOfRecords").Value()) != 0;
    } catch (...) {
        ReportFailure("-002", messages::kCheckTextStart, messages::kCheckTextEnd);
        return false;
    }
}

bool PivotClass::ClearRows() {
    mstrSQL = "DELETE FROM " + pivot_.table.name + " WHERE " + LogonCondition();
    return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstrSQL);
}

bool PivotClass::DeleteWorkfile() {
    try {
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
    modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(pivot_.componentCode, step), text, mstrSQL);
}

}  // namespace CrossTabBuilder
