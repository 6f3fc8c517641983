/*
 * Binds the component's caller context to the test database before a test body runs, and reads
 * back rows and messages for its assertions.
 */
#include "BillingFixture.h"

#include "CommonKit/CommonKit.h"

namespace BillingEngine::testing {

BillingTest::BillingTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    context.vadoDBConnection = db.Connection();
    orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
}

long BillingTest::Count(const std::string& table, const std::string& where) const {
    // The condition is inserted as raw SQL, so text values need their own quotes.
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

std::vector<std::string> BillingTest::MessageTexts() {
    std::vector<std::string> texts;
    for (const auto& message : host.Messages()) texts.push_back(message.text);
    return texts;
}

}  // namespace BillingEngine::testing
