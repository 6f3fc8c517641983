/*
 * Prints the standard report footer under a fixed clock and a substitute time zone service, then
 * compares the text of its controls. The footer's time passes through the service twice, first as
 * a UTC reading and then converted to the user's zone. The fixture's zone object steers the
 * service and records what it was given, and the environment set on app supplies the offset and
 * the zone's display name.
 */
#include "PrintFixture.h"
#include "PrintLayouts/modSystemTimeZone.h"
#include "PrintLayouts/rsrStandardReportFooter.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;

// Stands for ZoneClock: the clock's UTC time; a reading older than the
// last one is renewed; the conversion moves by minus the offset, or gives
// Null when the service is told to have no date.
struct FakeZone {
    bool noDate = false;
    // Makes the factory return no service at all, unlike noDate, where the service exists but its
    // conversion gives Null.
    bool failCreate = false;
    std::string connectionSeen;
    int reads = 0;
};

class FakeService final : public TimeZoneService {
public:
    // Keeps only a reference: the factory makes a new service at each call, so settings and
    // records live in the fixture, which must outlive the service.
    explicit FakeService(FakeZone& zone) : zone_(zone) {}
    orlan::Date pGetUTCDate(const std::string& connectionText, bool, orlan::Date& gmtLastRead,
                            orlan::Date& gmtOfServerAtLastRead) override {
        zone_.connectionSeen = connectionText;
        ++zone_.reads;
        gmtLastRead = gmtOfServerAtLastRead = orlan::CurrentClock().UtcNow();
        return orlan::CurrentClock().UtcNow();
    }
    orlan::Variant pConvertUTCToUserDate(const Variant& date, const Variant&, long offset) override {
        if (zone_.noDate || date.IsNull()) return Variant::Null();
        // "n" counts minutes. An offset of -660 becomes +660, which is 11 hours, so 23:15 UTC on
        // 16/12 turns into 10:15 on 17/12.
        return Variant(orlan::DateAdd("n", -offset, orlan::CDate(date)));
    }

private:
    FakeZone& zone_;
};

class FooterTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        OpenTestDatabase();
        SetTimeZoneServiceFactory([this]() -> std::unique_ptr<TimeZoneService> {
            if (zone.failCreate) return nullptr;
            return std::make_unique<FakeService>(zone);
        });
        // UTC 16/12/2026 23:15; the user is 11 hours ahead (offset -660).
        app.SetupEnvironment_TZI(true, 7, "(UTC+11:00) Sydney", -660, true, "", "", orlan::Date(), orlan::Date());
    }
    void TearDown() override {
        // The factory captured this fixture, so it is removed before the fixture goes; left in
        // place it would point to a destroyed object.
        SetTimeZoneServiceFactory(nullptr);
        PrintTest::TearDown();
    }
    // Runs the footer and maps each text control of the first page to its text. Wrapped lines are
    // joined without a separator, and if a control occurs twice the later item wins.
    std::map<std::string, std::string> PrintFooter() {
        rsrStandardReportFooter footer;
        EXPECT_TRUE(footer.Run());
        std::map<std::string, std::string> texts;
        for (const auto& item : footer.Pages()->Item(0).items)
            if (const auto* text = std::get_if<orlan::report::TextItem>(&item)) {
                std::string joined;
                for (const auto& line : text->lines) joined += line.text;
                texts[text->control] = joined;
            }
        return texts;
    }

    FakeZone zone;
    // The clock is given local time with 660 minutes ahead of UTC, the opposite sign to the
    // environment's -660. As a member it is already in force when SetUp runs.
    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(orlan::CDate(Variant("2026-12-17 10:15:00")), 660)};
};

TEST_F(FooterTest, TheThreeLinesInTheUsersTime) {
    const auto texts = PrintFooter();
    EXPECT_EQ(texts.at("txtNow"), "17/12/2026 10:15 AM");
    EXPECT_EQ(texts.at("txtCompany"), "Confidential \"Front-end Name\"");
    EXPECT_EQ(texts.at("txtTimeZoneDisplayString"), "Date Times are (UTC+11:00) Sydney");
    EXPECT_EQ(zone.connectionSeen, db.ConnectionString());
    // SetUp passed empty dates for the last reading, so a value here must have come from the
    // service.
    EXPECT_NE(Env().dteGMTLastRead, orlan::Date());  // the reading is kept for the next call
}

TEST_F(FooterTest, NoCompanyAndNoDate) {
    app.SetupEnvironment_CompanyDetails(1, "", "", "", "", "", Variant(""));
    zone.noDate = true;
    const auto texts = PrintFooter();
    // Accepts a control that is missing as well as one that is empty, since at() would throw for a
    // missing one.
    EXPECT_EQ(texts.count("txtCompany") ? texts.at("txtCompany") : "", "");
    EXPECT_EQ(texts.at("txtNow"), "Unavailable");
    // A Null date is an ordinary answer: the footer prints its substitute word and logs nothing.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(FooterTest, AServiceThatCannotBeMadeIsReported) {
    zone.failCreate = true;
    EXPECT_EQ(modSystemTimeZone::GetUTCDate(), orlan::Date());
    // Without a service the result is Empty, not the Null that a service without a date gives, and
    // the failure is logged under a point of its own.
    EXPECT_TRUE(modSystemTimeZone::ConvertUTCToUserDateTime(Variant(orlan::Date()), Variant::Null()).IsEmpty());
    // The log is copied before the footer runs, so the two rows are those of the two direct calls.
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].point, "ARRMD012-006");
    EXPECT_EQ(log[0].description.rfind("ARRMD012-006:- (ErrorHandler) - Getting UTC Date.", 0), 0u);
    EXPECT_EQ(log[1].point, "ARRMD012-005");
    const auto texts = PrintFooter();
    EXPECT_EQ(texts.at("txtNow"), "Unavailable");
}

}  // namespace
}  // namespace PrintLayouts
