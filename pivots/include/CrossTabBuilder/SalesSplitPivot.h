#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CrossTabBuilder/PivotClass.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Variant.h"

namespace CrossTabBuilder {

// A project's sales by financial period shared among its sales persons, row
// by row into wkGenericPivotMapping: each source row of the caller's company
// and the criteria's period range (both inclusive) gives one work row per
// sales person of the project (ProjectEmployeeRevenueCostAllocationSplits)
// with the percentage times the amount divided by 100, rounded to two places
// with halves to even; a share of 0 is not written, and a project without
// splits gets one row with the whole amount and no name. The generate answers
// True when it went through a non-empty selection without being cancelled;
// a cancel set while it runs stops it after the current source row's rows.
class SalesSplitPivot : public PivotClass {
public:
    SalesSplitPivot(const PivotDefinition& pivot, const char* generateText);
    // The caller's cancel flag; never cleared by the pivot.
    void SetCancelProcessing(bool cancel);
    bool Generate() override;

private:
    struct SalesPersonShare {
        std::string name;
        orlan::Variant percentage;
    };
    // The work row's texts in the order of the columns, the sales person's
    // name left empty.
    using SourceTexts = std::vector<std::string>;

    const std::vector<SalesPersonShare>& SplitsOf(const std::string& projectCode);
    void GenerateActualSplitBySalesPerson(SourceTexts& texts, orlan::Currency amount);
    void UpdatePivotMappingWorkfile(SourceTexts& texts, const std::string& salesPerson, orlan::Currency amount);
    // Sends the work rows waiting, several to a statement.
    void FlushWorkRows();
    void IncrementProgress();

    const char* generateText_;
    bool mbooCancelProcessing = false;
    // The splits of each project met in this generate.
    std::map<std::string, std::vector<SalesPersonShare>> splits_;
    std::string insertHead_;
    // The work rows waiting: the insert's text from its head on, its values,
    // and the length of that text with the values written in.
    orlan::data::Statement pendingRows_;
    std::size_t pendingWritten_ = 0;
    long rowsAdded_ = 0;  // the rows of this generate kept for writing
};

}  // namespace CrossTabBuilder
