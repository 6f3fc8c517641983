#include "orlan/report/PageCollection.h"

#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

void CheckIndex(std::size_t index, std::size_t count) {
    if (index >= count)
        RaiseReportError(err::SubscriptOutOfRange,
                         "There is no page " + std::to_string(index) + " of " + std::to_string(count));
}

}  // namespace

const Page& PageCollection::Item(std::size_t index) const {
    CheckIndex(index, pages_.size());
    return *pages_[index];
}

Page& PageCollection::Item(std::size_t index) {
    CheckIndex(index, pages_.size());
    return *pages_[index];
}

std::shared_ptr<Page> PageCollection::Shared(std::size_t index) const {
    CheckIndex(index, pages_.size());
    return pages_[index];
}

void PageCollection::Add(std::shared_ptr<Page> page) { pages_.push_back(std::move(page)); }

void PageCollection::Insert(std::size_t index, std::shared_ptr<Page> page) {
    if (index > pages_.size()) CheckIndex(index, pages_.size() + 1);
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), std::move(page));
}

}  // namespace orlan::report
