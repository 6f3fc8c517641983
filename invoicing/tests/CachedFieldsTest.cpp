// Fields found by name once for a walk: the field given is always the one
// the recordset's own look-up finds, however the rows were opened again.
#include "BillingFixture.h"
#include "clsGenerateProFormas/CachedFields.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/RuntimeError.h"

namespace BillingEngine::testing {
namespace {

class CachedFieldsTest : public BillingTest {
protected:
    orlan::data::RecordsetPtr Open(const std::string& sql) const {
        auto rows = std::make_shared<orlan::data::Recordset>();
        rows->Open(sql, db.Connection(), orlan::data::adOpenKeyset, orlan::data::adLockOptimistic);
        return rows;
    }
};

TEST_F(CachedFieldsTest, AFieldIsTheOneItsNameFindsAfterTheRowsAreOpenedAgainOrOthersAsked) {
    proforma::CachedFields fields;
    auto first = Open("SELECT 1 AS A, 2 AS B");
    auto second = Open("SELECT 5 AS B");
    EXPECT_EQ(Shown(fields(*first, "B").Value()), "2");
    EXPECT_EQ(Shown(fields(*second, "B").Value()), "5");
    EXPECT_EQ(Shown(fields(*first, "B").Value()), "2");
    // The same rows opened again with their columns the other way round.
    first->Close();
    first->Open("SELECT 3 AS B, 4 AS A", db.Connection(), orlan::data::adOpenKeyset, orlan::data::adLockOptimistic);
    EXPECT_EQ(Shown(fields(*first, "B").Value()), "3");
    EXPECT_EQ(Shown(fields(*first, "A").Value()), "4");
    // A name spelt otherwise than its column, and a name no column has, as the recordset answers them.
    EXPECT_EQ(Shown(fields(*first, "a").Value()), "4");
    EXPECT_THROW(fields(*first, "C"), orlan::RuntimeError);
}

}  // namespace
}  // namespace BillingEngine::testing
