#pragma once

#include <functional>
#include <string>
#include <vector>

namespace PrintLayouts {

// An invoice's printed stamp (InvoiceHeader.DatePrinted) stands for a
// document that was put out. A preview, or a layout run on its own, stamps
// its invoices as it lays them out; an output to paper or into a file holds
// them (HeldStamps) until its document is out, and drops them with a
// document that never is.

// Stamps the invoice printed now, or holds the stamp for the output under
// way. `errorPoint` is the one a stamp that fails later is told under.
void StampPrinted(const std::string& invoiceNumber, long companyID, const std::string& errorPoint);

struct PrintedStamp;

// Holds the stamps of the output under way while it stands. Inside another
// (a caller that puts the file in place itself), that one holds them.
class HeldStamps {
public:
    HeldStamps();
    // Stamps never written are dropped: their document was not put out.
    ~HeldStamps();
    HeldStamps(const HeldStamps&) = delete;
    HeldStamps& operator=(const HeldStamps&) = delete;

    bool Outermost() const { return outermost_; }
    // For a document out already, of the outermost holder: its stamps are
    // written after it, a stop notwithstanding. A failure is reported under
    // the layout's error point and answers false: the document stands, the
    // output's answer tells its stamps were not written.
    bool WriteAfterTheDocument();
    // For a document `putOut` puts in place: its stamps are written first,
    // in one transaction with it. A failure before the document stands
    // undoes them and raises; once it stands they are committed, a stop
    // notwithstanding, and a commit that fails raises, saying that
    // `document` ("The file /x/y.pdf") was written without them.
    void WriteWithTheDocument(const std::function<void()>& putOut, const std::string& document);

private:
    bool outermost_;
};

}  // namespace PrintLayouts
