// The company's sales options, read once from its row with unique id 1.
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingFixture.h"
#include "clsSalesOrlanParameters.h"
#include "orlan/testkit/StatementFailure.h"

namespace BillingEngine::testing {
namespace {

// Checks how the sales options object finds its row, fills its getters and reports a failed read,
// against rows each test inserts itself. The constructor hands the fixture's context to the
// component before a test body runs, and the options objects take no company argument, so the
// tests rely on that context selecting company 1.
class SalesParametersTest : public BillingTest {
protected:
    SalesParametersTest() { runs.pInitializeInvoiceRunControls(context); }
    void AddParameters(std::int32_t company, std::int32_t uniqueID, bool mandatory, std::int32_t address) const {
        Insert("SalesOrlanParameters", {{"CompanyID", company}, {"saapUniqueID", uniqueID},
                                        {"saapGLCodesMandatoryForInvoicing", mandatory},
                                        {"saapInvoiceDefaultAddress", address}});
    }
    clsInvoiceRunControls runs;  // initialises the component's caller context
};

TEST_F(SalesParametersTest, OnlyTheCompanysRowWithUniqueIDOneIsRead) {
    // Each decoy matches only half of the key, company 2 with id 1 and company 1 with id 2, and
    // holds non-default values that would show up in the getters if either were picked.
    AddParameters(2, 1, true, 2);
    AddParameters(1, 2, true, 3);
    clsSalesOrlanParameters parameters;
    EXPECT_FALSE(parameters.pReadSalesOrlanParameters());
    EXPECT_FALSE(parameters.pGLCodesMandatoryForInvoicing());
    EXPECT_EQ(parameters.pInvoiceDefaultAddress(), 0);

    AddParameters(1, 1, true, 2);
    clsSalesOrlanParameters fresh;
    // No explicit read comes first, so the getter itself has to load the row.
    EXPECT_TRUE(fresh.pGLCodesMandatoryForInvoicing());
    EXPECT_EQ(fresh.pInvoiceDefaultAddress(), 2);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SalesParametersTest, TheFirstGetterReadsTheRowAndTheNextReadsWhatIsHeld) {
    AddParameters(1, 1, false, 1);
    clsSalesOrlanParameters parameters;
    // With 0 no statement is made to fail here; the object serves only to count those sent.
    orlan::testkit::ScopedStatementFailure counting(db.Connection(), 0);
    EXPECT_EQ(parameters.pInvoiceDefaultAddress(), 1);
    // The count is saved before the second getter, so a further query there would make the two
    // differ.
    const long afterFirst = counting.Sent();
    EXPECT_FALSE(parameters.pGLCodesMandatoryForInvoicing());
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(counting.Sent(), afterFirst);
}

TEST_F(SalesParametersTest, AFailedReadIsReportedAndFindsNoRow) {
    AddParameters(1, 1, true, 1);
    clsSalesOrlanParameters parameters;
    {
        // The inner scope ends the forced failure, letting the same object read successfully
        // afterwards.
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
        EXPECT_FALSE(parameters.pReadSalesOrlanParameters());
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL014-001"});
    EXPECT_TRUE(parameters.pReadSalesOrlanParameters());
}

}  // namespace
}  // namespace BillingEngine::testing
