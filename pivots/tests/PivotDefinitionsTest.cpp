// What every pivot's definition must hold for its pivot table: a spreadsheet
// refuses a cache whose fields share a name, and a table can lay out only
// the fields its cache has.
#include <gtest/gtest.h>

#include <set>

#include "CrossTabBuilder/PivotDefinition.h"

namespace CrossTabBuilder {
namespace {

TEST(PivotDefinitions, EachPivotsCaptionsDifferAndItsTableLaysOutRowsAndSumsOfItsFigures) {
    for (const PivotDefinition& pivot : AllPivots()) {
        std::set<std::string> captions;
        std::set<std::string> figures;
        for (const PivotColumn& column : pivot.columns) {
            const std::string caption = ColumnHeading(pivot, column);
            EXPECT_TRUE(captions.insert(caption).second) << pivot.pivotId << " shows two columns as " << caption;
            EXPECT_EQ(caption.find("wk"), std::string::npos) << pivot.pivotId << ": " << caption;
            if (column.kind == PivotColumnKind::Money || column.kind == PivotColumnKind::Double) figures.insert(caption);
        }
        const orlan::excel::PivotFieldLayout& layout = pivot.layout;
        EXPECT_FALSE(layout.rowFields.empty()) << pivot.pivotId;
        EXPECT_FALSE(layout.dataFields.empty()) << pivot.pivotId;
        for (const auto* fields : {&layout.rowFields, &layout.columnFields})
            for (const std::string& field : *fields) EXPECT_TRUE(captions.contains(field)) << pivot.pivotId << ": " << field;
        for (const std::string& field : layout.dataFields) EXPECT_TRUE(figures.contains(field)) << pivot.pivotId << ": " << field;
    }
}

}  // namespace
}  // namespace CrossTabBuilder
