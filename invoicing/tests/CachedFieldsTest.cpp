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
    // Other rows of the same columns give their own field.
    auto third = Open("SELECT 10 AS A, 11 AS B");
    EXPECT_EQ(Shown(fields(*third, "B").Value()), "11");
    EXPECT_EQ(Shown(fields(*first, "B").Value()), "2");
    // The same rows opened again with their columns the other way round.
    first->Close();
    first->Open("SELECT 3 AS B, 4 AS A", db.Connection(), orlan::data::adOpenKeyset, orlan::data::adLockOptimistic);
    EXPECT_EQ(Shown(fields(*first, "B").Value()), "3");
    EXPECT_EQ(Shown(fields(*first, "A").Value()), "4");
    // A name spelt otherwise than its column, and a name no column has, as the recordset answers them.
    EXPECT_EQ(Shown(fields(*first, "a").Value()), "4");
    EXPECT_EQ(Shown(fields(*first, "a").Value()), "4");
    EXPECT_THROW(fields(*first, "C"), orlan::RuntimeError);
    // Opened again with the names where they first were, then closed.
    first->Close();
    first->Open("SELECT 6 AS A, 7 AS B", db.Connection(), orlan::data::adOpenKeyset, orlan::data::adLockOptimistic);
    EXPECT_EQ(Shown(fields(*first, "B").Value()), "7");
    EXPECT_EQ(Shown(fields(*first, "a").Value()), "6");
    first->Close();
    EXPECT_THROW(fields(*first, "B"), orlan::RuntimeError);
    // Rows let go and others made in their place are other rows.
    second.reset();
    second = Open("SELECT 8 AS C, 9 AS B");
    EXPECT_EQ(Shown(fields(*second, "B").Value()), "9");
}

}  // namespace
}  // namespace BillingEngine::testing
