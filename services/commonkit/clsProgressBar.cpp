#include "CommonKit/clsProgressBar.h"

#include <limits>

#include "CommonKit/CommonKit.h"
#include "CommonKit/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/value/Value.h"

namespace CommonKit {
namespace {

using OrlanShared::modErrorHandler::ReportCurrentError;

std::string ProgressBarPoint(const char* step) { return std::string(messages::kProgressBarCode) + step; }

}  // namespace

void clsProgressBar::pInitializeProgressBar(const std::string& vstrSystemUserID, long vlngPID,
                                            const std::string& vstrDBtype, const std::string& vstrOrlanDateEntryFormat,
                                            const std::string& vstrCallingObjectID, bool vbooDisplayErrorMessage,
                                            const std::string& vstrOrlanBuildNumber,
                                            const std::string& vstrOrlanBuildDate) {
    ThisComponent().StoreContext(OrlanShared::ContextOf(vstrSystemUserID, vlngPID, vstrDBtype,
                                                        vstrOrlanDateEntryFormat, vstrCallingObjectID,
                                                        vbooDisplayErrorMessage, vstrOrlanBuildNumber,
                                                        vstrOrlanBuildDate));
}

void clsProgressBar::pInitialiseProgressBar(orlan::data::Recordset* rstRecordset, std::int32_t lngNoOfRecords) {
    std::int32_t steps = 0;
    try {
        counter_ = 0;
        if (rstRecordset == nullptr) {
            steps = lngNoOfRecords;
        } else if (!rstRecordset->IsEOF()) {
            rstRecordset->MoveLast();
            steps = rstRecordset->RecordCount();
            rstRecordset->MoveFirst();
        }
        if (events_) events_->SetProgressBarWidth(steps);
    } catch (...) {
        ReportCurrentError(ThisComponent(), ProgressBarPoint("-001"), messages::kErrorInitialisingProgressBar,
                           std::to_string(steps));
    }
}

void clsProgressBar::pIncrementProgressBar() {
    try {
        if (counter_ == std::numeric_limits<std::int32_t>::max()) orlan::Raise(orlan::err::Overflow);
        ++counter_;
        if (events_) events_->UpdateProgressBar(counter_);
    } catch (...) {
        ReportCurrentError(ThisComponent(), ProgressBarPoint("-002"), messages::kErrorIncrementingProgressBar,
                           std::to_string(counter_));
    }
}

void clsProgressBar::pDisplayProgressKeyField(const std::string& strKeyFieldLabel, const std::string& strKeyField) {
    try {
        std::string label = strKeyFieldLabel;
        std::string key = strKeyField;
        if (events_) events_->DisplayProgressKeyField(label, key);
    } catch (...) {
        ReportCurrentError(ThisComponent(), ProgressBarPoint("-003"), messages::kErrorDisplayingKeyField);
    }
}

}  // namespace CommonKit
