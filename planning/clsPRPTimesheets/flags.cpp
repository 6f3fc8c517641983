// The user's choices on a run's timesheet items: the accept flags of the
// work file, selecting and deselecting in bulk under the eligibility checks,
// and taking lines out of the run.
#include <cctype>
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPTimesheets.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "TimesheetSelection.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
using orlan::Variant;
using prptimesheets::ConditionList;
using prptimesheets::LogonRows;

namespace prptimesheets {

namespace {

bool IsKeyNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void SkipKeySpaces(const std::string& text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

// A column name: bare, in double quotes or in brackets, after an optional "DAYSHEETDETAIL.".
std::optional<std::string> ReadKeyColumn(const std::string& text, std::size_t& at) {
    static const std::string table = "DAYSHEETDETAIL.";
    if (text.size() - at > table.size() && orlan::UCase(text.substr(at, table.size())) == table) at += table.size();
    if (at >= text.size()) return std::nullopt;
    std::string name;
    if (text[at] == '"' || text[at] == '[') {
        const char close = text[at] == '"' ? '"' : ']';
        const std::size_t end = text.find(close, at + 1);
        if (end == std::string::npos) return std::nullopt;
        name = text.substr(at + 1, end - at - 1);
        at = end + 1;
        for (char c : name)
            if (!IsKeyNameCharacter(c) && c != ' ') return std::nullopt;
    } else {
        while (at < text.size() && IsKeyNameCharacter(text[at])) name += text[at++];
    }
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return std::nullopt;
    return name;
}

// A value: a text in single quotes (quotes inside doubled) or a number,
// taken as the key's pasted number was: whole.
std::optional<Variant> ReadKeyValue(const std::string& text, std::size_t& at) {
    if (at >= text.size()) return std::nullopt;
    if (text[at] == '\'') {
        std::string value;
        for (++at; at < text.size(); ++at) {
            if (text[at] != '\'') {
                value += text[at];
                continue;
            }
            if (at + 1 < text.size() && text[at + 1] == '\'') {
                value += '\'';
                ++at;
                continue;
            }
            ++at;
            return Variant(value);
        }
        return std::nullopt;
    }
    const std::size_t start = at;
    if (text[at] == '-') ++at;
    bool digits = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (std::isdigit(static_cast<unsigned char>(text[at]))) digits = true;
        else if (text[at] == '.' && !point) point = true;
        else break;
    }
    if (!digits) return std::nullopt;
    return Variant(static_cast<long>(std::stod(text.substr(start, at - start))));
}

}  // namespace

std::optional<orlan::data::Statement> DaysheetKeyConditions(const std::string& key) {
    ConditionList conditions;
    std::size_t at = 0;
    while (true) {
        SkipKeySpaces(key, at);
        const auto column = ReadKeyColumn(key, at);
        if (!column) return std::nullopt;
        SkipKeySpaces(key, at);
        if (at >= key.size() || key[at] != '=') return std::nullopt;
        ++at;
        SkipKeySpaces(key, at);
        const auto value = ReadKeyValue(key, at);
        if (!value) return std::nullopt;
        const bool spaced = column->find(' ') != std::string::npos;
        conditions.Add("DAYSHEETDETAIL." + (spaced ? "\"" + *column + "\"" : *column) + " = " +
                       orlan::data::Bound(*value));
        SkipKeySpaces(key, at);
        if (at == key.size()) return conditions.Joined();
        if (key.size() - at < 4 || orlan::UCase(key.substr(at, 3)) != "AND" || key[at + 3] != ' ') return std::nullopt;
        at += 3;
    }
}

}  // namespace prptimesheets

orlan::data::Statement clsPRPTimesheets::ItemNarrowing(const std::optional<std::string>& employee,
                                                       std::optional<orlan::Date> weekEnd,
                                                       const std::optional<std::string>& project) const {
    ConditionList narrowing;
    narrowing.AddText("ProjectPlanRunTimesheetItems.pprtEmployeeNumber", employee);
    narrowing.AddDay("ProjectPlanRunTimesheetItems.pprtWeekEndDate", weekEnd);
    narrowing.AddText("ProjectPlanRunTimesheetItems.pprtProjectCode", project);
    return narrowing.Joined();
}

namespace {

orlan::data::Statement RunItemCondition(std::int32_t run, const std::string& runType) {
    return "ProjectPlanRunTimesheetItems.pprtRunID = " + orlan::data::Bound(run) +
           " AND ProjectPlanRunTimesheetItems.pprtType = " + orlan::data::Bound(runType);
}

orlan::data::Statement RunItemKey(std::int32_t run, const std::string& runType, std::int32_t line) {
    return "pprtRunID = " + orlan::data::Bound(run) + " AND pprtType = " + orlan::data::Bound(runType) +
           " AND pprtTimesheetUniqueID = " + orlan::data::Bound(line);
}

bool FlagOf(const Variant& value) { return !value.IsNull() && orlan::CBool(value); }

}  // namespace

bool clsPRPTimesheets::UpdateRunTimesheetItemSelectedFlag(std::int32_t run, const std::string& runType,
                                                          std::int32_t line, bool flag) {
    if (!IsWorkRunType(runType)) return true;
    try {
        mstatement = "UPDATE ProjectPlanRunTimesheetItems SET pprtSelectedFlag = " + std::string(flag ? "1" : "0") +
                     " WHERE " + RunItemKey(run, runType, line);
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        ReportFailure("-011", messages::kErrorUpdatingRunTimesheetItems);
        return false;
    }
}

bool clsPRPTimesheets::DeleteRunTimesheetItem(std::int32_t run, const std::string& runType, std::int32_t line) {
    if (!IsWorkRunType(runType)) return true;
    try {
        mstatement = "DELETE FROM ProjectPlanRunTimesheetItems WHERE " + RunItemKey(run, runType, line);
        return modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstatement.sql, mstatement.parameters);
    } catch (...) {
        ReportFailure("-015", messages::kErrorDeletingRunTimesheetItems);
        return false;
    }
}

bool clsPRPTimesheets::pUpdatedSelectedTimesheets(std::int32_t lngRunNumber, const std::string& strRunType) {
    support::ScopedRecordset rows(ThisComponent());
    try {
        mstatement = "SELECT wktdTimesheetUniqueID, wktdAccept FROM wkTimesheetApprovalDetail WHERE " +
                     LogonRows("wkTimesheetApprovalDetail", "wktd");
        rows.OpenReadOnly(mstatement);
        bool any = false;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            any = true;
            UpdateRunTimesheetItemSelectedFlag(lngRunNumber, strRunType,
                                               orlan::CLng((*rows)["wktdTimesheetUniqueID"].Value()),
                                               FlagOf((*rows)["wktdAccept"].Value()));
        }
        return any;
    } catch (...) {
        ReportFailure("-010", messages::kErrorUpdatingSelectFlag);
        return false;
    }
}

bool clsPRPTimesheets::pRemoveNonSelectedTimesheets(std::int32_t lngRunNumber, const std::string& strRunType) {
    try {
        const orlan::data::Statement logonRows = LogonRows("wkTimesheetApprovalDetail", "wktd");
        mstatement = "SELECT wktdTimesheetUniqueID FROM wkTimesheetApprovalDetail WHERE " + logonRows +
                     " AND wkTimesheetApprovalDetail.wktdAccept = 0";
        std::vector<std::int32_t> lines;
        {
            support::ScopedRecordset rows(ThisComponent());
            rows.OpenReadOnly(mstatement);
            for (; !rows->IsEOF(); rows->MoveNext())
                lines.push_back(orlan::CLng((*rows)["wktdTimesheetUniqueID"].Value()));
        }
        for (std::int32_t line : lines) {
            // The row stays for review while its line is still in the run.
            if (!DeleteRunTimesheetItem(lngRunNumber, strRunType, line)) continue;
            mstatement = "DELETE FROM wkTimesheetApprovalDetail WHERE " + logonRows +
                         " AND wkTimesheetApprovalDetail.wktdTimesheetUniqueID = " + orlan::data::Bound(line);
            modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        }
        return !lines.empty();
    } catch (...) {
        ReportFailure("-012", messages::kErrorRemovingNonSelectedTimesheets);
        return false;
    }
}

bool clsPRPTimesheets::pRemoveNonSelectedTimesheets_ByProjectPlanTimesheetItems(
    std::int32_t lngRunNumber, const std::string& strRunType, const std::optional<std::string>& vvarEmployeeNumber,
    std::optional<orlan::Date> vvarWeekEndDate, const std::optional<std::string>& vvarProjectCode) {
    try {
        ConditionList where;
        where.Add(RunItemCondition(lngRunNumber, strRunType));
        where.Add("ProjectPlanRunTimesheetItems.pprtSelectedFlag = 0");
        where.Add(ItemNarrowing(vvarEmployeeNumber, vvarWeekEndDate, vvarProjectCode));
        mstatement = "SELECT pprtTimesheetUniqueID FROM ProjectPlanRunTimesheetItems WHERE " + where.Joined();
        std::vector<std::int32_t> lines;
        {
            support::ScopedRecordset items(ThisComponent());
            items.OpenReadOnly(mstatement);
            for (; !items->IsEOF(); items->MoveNext())
                lines.push_back(orlan::CLng((*items)["pprtTimesheetUniqueID"].Value()));
        }
        for (std::int32_t line : lines) DeleteRunTimesheetItem(lngRunNumber, strRunType, line);
        return !lines.empty();
    } catch (...) {
        ReportFailure("-013", messages::kErrorRemovingNonSelectedTimesheets);
        return false;
    }
}

bool clsPRPTimesheets::pRemoveTimesheetRecordFromProjectPlanRun(std::int32_t lngRunNumber,
                                                                const std::string& strRunType,
                                                                const std::string& vstrDaysheetDetailKey) {
    try {
        ConditionList where;
        where.Add(RunItemCondition(lngRunNumber, strRunType));
        if (!modStringHandler::IsNullOrEmpty(Variant(vstrDaysheetDetailKey))) {
            mstatement = {vstrDaysheetDetailKey, {}};

            const auto key = prptimesheets::DaysheetKeyConditions(vstrDaysheetDetailKey);
            if (!key) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kUnreadableDaysheetKey);
            where.Add(*key);
        }
        mstatement =
            "SELECT DAYSHEETDETAIL.TimesheetUniqueID FROM DAYSHEETDETAIL INNER JOIN ProjectPlanRunTimesheetItems "
            "ON DAYSHEETDETAIL.TimesheetUniqueID = ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID WHERE " +
            where.Joined();
        std::vector<std::int32_t> lines;
        {
            support::ScopedRecordset found(ThisComponent());
            found.OpenReadOnly(mstatement);
            for (; !found->IsEOF(); found->MoveNext())
                lines.push_back(orlan::CLng((*found)["TimesheetUniqueID"].Value()));
        }
        for (std::int32_t line : lines) DeleteRunTimesheetItem(lngRunNumber, strRunType, line);
        return !lines.empty();
    } catch (...) {
        ReportFailure("-014", messages::kErrorRemovingTimesheetFromRun);
        return false;
    }
}

bool clsPRPTimesheets::pSELECTTimesheets_ByProjectPlanTimesheetItems(
    std::int32_t lngRunNumber, const std::string& strRunType, bool vbolSelectFlag, bool& rbolNotAllRecordsProcessed,
    double& rdblRecordsSelectedCount, double& rdblRecordsNOTSelectedCount,
    const std::optional<std::string>& vvarEmployeeNumber, std::optional<orlan::Date> vvarWeekEndDate,
    const std::optional<std::string>& vvarProjectCode) {
    rbolNotAllRecordsProcessed = false;
    rdblRecordsSelectedCount = 0;
    rdblRecordsNOTSelectedCount = 0;
    struct ItemLine {
        std::int32_t line;
        Variant hours, employee, project, task, day;
    };
    try {
        ConditionList where;
        where.Add(RunItemCondition(lngRunNumber, strRunType));
        where.Add(ItemNarrowing(vvarEmployeeNumber, vvarWeekEndDate, vvarProjectCode));
        mstatement =
            "SELECT ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID, DAYSHEETDETAIL.Hours, "
            "DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Project Code\", DAYSHEETDETAIL.MSP_TASK_UID, "
            "DAYSHEETDETAIL.\"Todays Date\" FROM ProjectPlanRunTimesheetItems INNER JOIN DAYSHEETDETAIL "
            "ON ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID = DAYSHEETDETAIL.TimesheetUniqueID WHERE " +
            where.Joined();
        std::vector<ItemLine> lines;
        {
            support::ScopedRecordset items(ThisComponent());
            items.OpenReadOnly(mstatement);
            for (; !items->IsEOF(); items->MoveNext()) {
                auto value = [&](const char* column) { return (*items)[column].Value(); };
                lines.push_back({orlan::CLng(value("pprtTimesheetUniqueID")), value("Hours"),
                                 value("Employee Number"), value("Project Code"), value("MSP_TASK_UID"),
                                 value("Todays Date")});
            }
        }
        const bool actualRun = mobjPlanRunControls && strRunType == mobjPlanRunControls->pUpdateActualWork();
        for (const ItemLine& item : lines) {
            bool passes = true;
            if (vbolSelectFlag) {
                std::string message;
                if (!pCanTimesheetBeSelected(lngRunNumber, strRunType, item.line, message)) passes = false;
                const bool negative = !item.hours.IsNull() && orlan::CDbl(item.hours) < 0;
                if (actualRun && negative &&
                    !pCanNegativeTimesheetsBeSelected(
                        lngRunNumber, strRunType, message, NzString(item.employee), NzString(item.project),
                        modStringHandler::NzLong(item.task), orlan::CDate(item.day)))
                    passes = false;
            }
            // A flag that could not be written leaves the item as it was.
            if (passes && UpdateRunTimesheetItemSelectedFlag(lngRunNumber, strRunType, item.line, vbolSelectFlag)) {
                rdblRecordsSelectedCount += 1;
            } else {
                rbolNotAllRecordsProcessed = true;
                rdblRecordsNOTSelectedCount += 1;
            }
        }
        return !lines.empty();
    } catch (...) {
        ReportFailure("-016", messages::kErrorSelectingTimesheets);
        return false;
    }
}

}  // namespace ProjectScheduler
