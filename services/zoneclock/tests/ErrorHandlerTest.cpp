#include "ZoneClock/ZoneClock.h"
#include "ZoneClock/modDataAccessHandler.h"
#include "ZoneClock/modErrorHandler.h"
#include "ZoneClockFixture.h"
#include "orlan/data/Recordset.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/value/Value.h"

namespace ZoneClock::testing {
namespace {

using orlan::Variant;

class ZoneClockErrorHandlerTest : public ZoneClockTest {
protected:
    void OpenZoneClock() {
        std::string text = db.ConnectionString();
        ASSERT_TRUE(modDataAccessHandler::OpenDatabase(text));
    }

    // Reports as the component's routines do, with the given state codes.
    int Report(const char* source, std::initializer_list<const char*> states, bool display = false) {
        orlan::data::ErrorCollection errors;
        for (const char* state : states) errors.Add({-1, "provider error", source, 0, state});
        ThisComponent().errorPoint = "QXDMD001-005";
        return modErrorHandler::HandleError(display, "QXDMD001-005:- it failed", {13, source, "Type mismatch"}, &errors,
                                            std::string("SELECT 1"));
    }

    struct LogRow {
        std::string componentId, objectId, userId, point, description, detail;
        bool buildNumberIsNull = false;
    };
    std::vector<LogRow> Rows() {
        orlan::data::Recordset rs;
        rs.Open("SELECT * FROM OrlanErrorLog ORDER BY ErrorLogID", db.Connection());
        std::vector<LogRow> rows;
        auto text = [&](const char* f) { return rs[f].Value().IsNull() ? std::string("<null>") : orlan::CStr(rs[f]); };
        for (; !rs.IsEOF(); rs.MoveNext())
            rows.push_back({text("ErrorComponentID"), text("ErrorObjectID"), text("ErrorSystemUserID"),
                            text("ErrorPoint"), text("ErrorDescription"), text("ErrorDetail1"),
                            rs["ErrorBuildNumber"].Value().IsNull()});
        return rows;
    }
};

struct HandlerCase {
    const char* source;
    std::initializer_list<const char*> states;
    int result;
    bool recorded;
};

TEST_F(ZoneClockErrorHandlerTest, TheSourceAndTheStatesDecideWhatIsRecorded) {
    const char* provider = orlan::data::kProviderSource;
    const char* jet = "Microsoft JET Database Engine";
    const HandlerCase cases[] = {
        {provider, {"23000"}, 2, false},  // a duplicate is never recorded
        {provider, {"42000", "23000"}, 2, false},
        {provider, {"42000"}, 0, true},
        {provider, {}, 0, true},
        {orlan::data::kRecordsetSource, {"23000"}, 0, true},  // the general branch looks at no state
        {"Orlansuite", {"23000"}, 0, true},
        {jet, {"3022", "3260"}, 1, false},  // the last matching error decides
        {jet, {"3260", "3022"}, 2, false},
        {jet, {"3022", "9999"}, 2, false},  // one that does not match keeps the result
        {jet, {"3046"}, 1, false},
        {jet, {"3330"}, 1, false},
        {jet, {"23000"}, 0, true},
    };
    OpenZoneClock();
    std::size_t expectedRows = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Report(c.source, c.states), c.result) << c.source << " " << c.states.size();
        if (c.recorded) ++expectedRows;
        EXPECT_EQ(Rows().size(), expectedRows) << c.source << " " << c.states.size();
        EXPECT_EQ(EventLines().size(), expectedRows) << c.source;
    }
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ZoneClockErrorHandlerTest, NoPasswordOfAnyFormReachesTheLogTheEventLogOrTheBox) {
    OpenZoneClock();
    ThisComponent().errorPoint = "QXDMD001-006";
    const std::vector<std::string>& texts = orlan::testkit::TextsWithHostilePasswords();
    for (const std::string& text : texts)
        modErrorHandler::HandleError(true, "QXDMD001-006:- " + text, {5, "Orlansuite", "Invalid procedure call"}, nullptr,
                                     text);
    std::string everything;
    for (const LogRow& row : Rows()) everything += row.description + row.detail;
    for (const std::string& line : EventLines()) everything += line;
    for (const auto& box : host.Messages()) everything += box.text;
    EXPECT_EQ(Rows().size(), texts.size());
    EXPECT_EQ(host.Messages().size(), texts.size());
    EXPECT_FALSE(orlan::testkit::Leaks(everything)) << everything;
}

TEST_F(ZoneClockErrorHandlerTest, ARowCarriesQXThePointAndTheWholeTexts) {
    OpenZoneClock();
    const std::string longMessage = "QXDMD001-002:- " + std::string(5000, 'm');
    const std::string longDetail = std::string(2000, 'd') + " Password=secret;";
    ThisComponent().errorPoint = "QXDMD001-002";
    modErrorHandler::HandleError(false, longMessage, {5, "Orlansuite", "Invalid procedure call or argument"}, nullptr,
                                 longDetail);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].componentId, "QX");
    EXPECT_EQ(rows[0].objectId, "QXDMD001");
    EXPECT_EQ(rows[0].userId, "");
    EXPECT_EQ(rows[0].point, "QXDMD001-002");
    EXPECT_EQ(rows[0].description, longMessage);
    EXPECT_EQ(rows[0].detail.size(), 2000u + std::string(" Password=********;").size());
    EXPECT_TRUE(rows[0].buildNumberIsNull);
    ASSERT_EQ(EventLines().size(), 1u);
    EXPECT_EQ(EventLines()[0], "ORLANTEK Administrator, QXDMD001-002, " + longMessage +
                                   ", Err.Number:5, Invalid procedure call or argument");
}

TEST_F(ZoneClockErrorHandlerTest, WithoutAnOpenConnectionOnlyTheEventLogHearsOfIt) {
    EXPECT_EQ(Report("Orlansuite", {}), 0);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(EventLines().size(), 1u);
}

TEST_F(ZoneClockErrorHandlerTest, TheMessageBoxAppearsOnlyWhenAskedFor) {
    OpenZoneClock();
    Report("Orlansuite", {}, true);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text,
              "Error # 13\r\nQXDMD001-005:- it failed\r\n\r\nPlease record error details and contact Orlan Support.");
    EXPECT_EQ(host.Messages()[0].title, "Orlan");
}

TEST_F(ZoneClockErrorHandlerTest, AnErrorLogThatCannotBeOpenedIsNotLoggedIntoItself) {
    // A connection to a database without the error log.
    auto bare = orlan::data::Connection::Create();
    bare->Open("sqlite::memory:");
    ThisComponent().connection = bare;
    EXPECT_EQ(Report("Orlansuite", {}), 0);
    const auto lines = EventLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("ORLANTEK Administrator, QXDMD001-005, QXDMD001-005:- ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "ORLANTEK Administrator, QXDMD001-005, QXDMD001-005:- it failed, Err.Number:13, Type mismatch");
}

TEST_F(ZoneClockErrorHandlerTest, ClosingLeavesNoConnectionAndAClosedOneAlone) {
    OpenZoneClock();
    modDataAccessHandler::CloseDatabase();
    EXPECT_FALSE(ThisComponent().connection);
    auto closed = orlan::data::Connection::Create();
    ThisComponent().connection = closed;
    modDataAccessHandler::CloseDatabase();
    EXPECT_EQ(ThisComponent().connection, closed);
    EXPECT_TRUE(EventLines().empty());
}

}  // namespace
}  // namespace ZoneClock::testing
