#include "BillingFixture.h"

#include "CommonKit/CommonKit.h"

namespace BillingEngine::testing {

BillingTest::BillingTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    context.vadoDBConnection = db.Connection();
    // The statement executor keeps the connection it opened for as long as
    // its component lives, past this test: let it open the test's own database.
    OrlanShared::Component& common = CommonKit::ThisComponent();
    common.connection.reset();
    common.storedConnectionText.clear();
}

long BillingTest::Count(const std::string& table, const std::string& where) const {
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

std::vector<std::string> BillingTest::MessageTexts() {
    std::vector<std::string> texts;
    for (const auto& message : host.Messages()) texts.push_back(message.text);
    return texts;
}

}  // namespace BillingEngine::testing
