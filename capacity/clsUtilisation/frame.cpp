// The class as a whole: its initialise and terminate steps, the progress bar
// and the report option, the capacity option of a day, the two formulas, and
// how its members report a failure.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modStringHandler.h"
#include "UtilisationSupport.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace utilisation;
using OrlanShared::support::ScopedRecordset;

clsUtilisation::~clsUtilisation() {
    mobjProgressBar.reset();
    mobjAvailability.reset();
    OrlanShared::modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void clsUtilisation::pInitializeUtilisation(const OrlanShared::CallerContext& context) {
    OrlanShared::Component& component = ThisComponent();
    component.Initialize(context);
    // The availability object works on the component's connection and context.
    OrlanShared::CallerContext own = context;
    own.vstrDatabaseConnection = component.storedConnectionText;
    own.vadoDBConnection = component.connection;
    auto availability = std::make_unique<clsAvailability>();
    availability->pInitializeAvailability(own);
    mobjAvailability = std::move(availability);
}

struct clsUtilisation::LookUpsKeptForRun::Scopes {
    explicit Scopes(clsUtilisation& of)
        : utilisation(of), keepsSums(!of.mRunPostedSums), connection(ThisComponent().connection) {
        // Without a connection there is nothing to keep, and every look-up fails as it would.
        if (connection) lookUps.emplace(*connection);
        if (keepsSums) utilisation.mRunPostedSums.emplace();
    }
    ~Scopes() {
        if (keepsSums) utilisation.mRunPostedSums.reset();
    }
    clsUtilisation& utilisation;
    const bool keepsSums;
    // Held, so that the kept answers end on the connection they began on
    // even when the component takes another during the run.
    const std::shared_ptr<orlan::data::Connection> connection;
    OrlanShared::modCalendarHandling::CalendarAnswersKeptForRun calendar{ThisComponent()};
    std::optional<orlan::data::AnswersKeptForRun> lookUps;
};

clsUtilisation::LookUpsKeptForRun::LookUpsKeptForRun(clsUtilisation& utilisation)
    : scopes_(std::make_unique<Scopes>(utilisation)) {}

clsUtilisation::LookUpsKeptForRun::~LookUpsKeptForRun() = default;

void clsUtilisation::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    mobjProgressBar = std::move(progressBar);
}

void clsUtilisation::pReportActualHours(std::int16_t value) { mintReportActualHours = value; }

double clsUtilisation::pCalculateCapacityHours(double vdblAvailableHours, double vdblExcludeFromCapacityHours) const {
    const double capacity = vdblAvailableHours - vdblExcludeFromCapacityHours;
    return capacity < 0 ? 0.0 : capacity;
}

double clsUtilisation::pCalculateUtilisationPercent(double vdblUtilisation, double vdblCapacity) const {
    if (vdblCapacity == 0) return 0.0;
    return orlan::Round(vdblUtilisation / vdblCapacity, 6);
}

std::int16_t clsUtilisation::pGetEmployeeCapacityCalculationOptionID(const std::string& vstrEmployeeNumber,
                                                                     orlan::Date datTodaysDate) {
    // Each look-up starts from no window: a row it cannot read whole leaves
    // none, and the next day asks again.
    mlngAvailabilityCalendarID = 0;
    mdteAvailabilityStart = orlan::Date();
    mdteAvailabilityEnd = orlan::Date();
    std::int16_t option = 0;
    ScopedRecordset period(ThisComponent());
    Trapped("-055", messages::kErrorGettingCapacityOption, [&] {
        // Every period of the employee, a look-up a run keeps, so that a
        // walk over many days and periods asks once.
        SetSQL({"SELECT EmployeeAvailability.CapacityCalculationOptionID, EmployeeAvailability.CalendarID, "
                "EmployeeAvailability.HireDate, EmployeeAvailability.TerminationDate "
                "FROM EmployeeAvailability "
                "WHERE EmployeeAvailability.EmployeeNumber = ? "
                // Overlapping periods: the latest hired holds the day.
                "ORDER BY EmployeeAvailability.HireDate DESC",
                {vstrEmployeeNumber}});
        period.OpenLookUp(mstrSQL, mvarSQLValues);
        if (!period.Ptr()) return;
        // A period holds the day from its hire date to its termination date,
        // compared with the day's midnight; one without either holds none.
        const double day = datTodaysDate.DatePart().Serial();
        const auto holdsDay = [&] {
            const orlan::Variant hire = (*period)["HireDate"].Value();
            const orlan::Variant termination = (*period)["TerminationDate"].Value();
            return !hire.IsNull() && !termination.IsNull() && orlan::CDate(hire).Serial() <= day &&
                   orlan::CDate(termination).Serial() >= day;
        };
        while (!period->IsEOF() && !holdsDay()) period->MoveNext();
        if (period->IsEOF()) {
            option = GetEmployeeMasterCapacityOption(vstrEmployeeNumber);
            return;
        }
        option = static_cast<std::int16_t>(
            OrlanShared::modStringHandler::NzLong((*period)["CapacityCalculationOptionID"].Value()));
        // A period may name no work calendar (the column allows it, and the
        // availability look-ups read it as 0): that is no fault of the day's
        // option, which every capacity report asks for.
        const std::int32_t calendarID = OrlanShared::modStringHandler::NzLong((*period)["CalendarID"].Value());
        const orlan::Date start = orlan::CDate((*period)["HireDate"].Value());
        const orlan::Date end = orlan::CDate((*period)["TerminationDate"].Value());
        mlngAvailabilityCalendarID = calendarID;
        mdteAvailabilityStart = start;
        mdteAvailabilityEnd = end;
    });
    return option;
}

std::int16_t clsUtilisation::GetEmployeeMasterCapacityOption(const std::string& employeeNumber) {
    std::int16_t option = 0;
    ScopedRecordset employee(ThisComponent());
    Trapped("-013", messages::kErrorGettingMasterCapacityOption, [&] {
        SetSQL({"SELECT EMPLOYEE.CapacityCalculationOptionID FROM EMPLOYEE WHERE EMPLOYEE.\"Employee Number\" = ?;",
                {employeeNumber}});
        employee.OpenLookUp(mstrSQL, mvarSQLValues);
        if (!employee.Ptr() || employee.Empty()) return;
        option = orlan::CInt((*employee)["CapacityCalculationOptionID"].Value());
    });
    return option;
}

void clsUtilisation::SetSQL(orlan::data::Statement statement) {
    mstrSQL = std::move(statement.sql);
    mvarSQLValues = std::move(statement.parameters);
}

void clsUtilisation::ReportFailure(const char* step, const char* text) {
    ++mlngFailuresReported;
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(), UtilisationPoint(step), text,
                                                     orlan::data::ShownStatement(mstrSQL, mvarSQLValues));
}

}  // namespace CapacityPlanner
