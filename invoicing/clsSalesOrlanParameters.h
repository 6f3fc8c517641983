#pragma once

#include <cstdint>
#include <string>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace BillingEngine {

// The caller's company's sales options (its SalesOrlanParameters row with
// saapUniqueID 1), read once and kept while the object lives. Used inside
// the component only.
class clsSalesOrlanParameters {
public:
    clsSalesOrlanParameters() = default;
    // Releases the row and the component's statement executor.
    ~clsSalesOrlanParameters();
    clsSalesOrlanParameters(const clsSalesOrlanParameters&) = delete;
    clsSalesOrlanParameters& operator=(const clsSalesOrlanParameters&) = delete;

    // False when the company has no row; a Null option raises.
    bool pGLCodesMandatoryForInvoicing();
    // 0 when the company has no row; a Null option raises.
    std::int32_t pInvoiceDefaultAddress();
    // Reads the row afresh: True when the company has one. A failure is
    // reported and answers False.
    bool pReadSalesOrlanParameters();

private:
    // Whether a row is held, reading it first when none was read yet.
    bool HoldsRow();

    orlan::data::RecordsetPtr mrstSalesOrlanParameters;
    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;
};

}  // namespace BillingEngine
