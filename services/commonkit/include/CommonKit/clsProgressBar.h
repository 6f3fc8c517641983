#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orlan/data/Recordset.h"

namespace CommonKit {

// What the holder of a progress bar hears from it, in the order the events
// are declared. Every argument is by reference: a handler that assigns to
// lngCount changes the bar's own counter.
class clsProgressBarEvents {
public:
    virtual ~clsProgressBarEvents() = default;
    virtual void SetProgressBarWidth(std::int32_t& lngMaxRecords) = 0;
    virtual void UpdateProgressBar(std::int32_t& lngCount) = 0;
    virtual void DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string& strKeyField) = 0;
};

// The channel through which a long operation tells the front-end how far it
// has got. It draws nothing: it counts steps and raises its events to the
// handlers its holder set, synchronously. It never yields itself: the
// holder lets the host repaint (orlan::ui::DoEvents) after each call.
class clsProgressBar {
public:
    // The handlers the events go to; none: the events go nowhere.
    void SetEvents(std::shared_ptr<clsProgressBarEvents> events) { events_ = std::move(events); }

    // Stores the eight values in CommonKit's caller context; the connection stays as it is.
    void pInitializeProgressBar(const std::string& vstrSystemUserID, long vlngPID, const std::string& vstrDBtype,
                                const std::string& vstrOrlanDateEntryFormat, const std::string& vstrCallingObjectID,
                                bool vbooDisplayErrorMessage, const std::string& vstrOrlanBuildNumber,
                                const std::string& vstrOrlanBuildDate);
    // Starts counting again from 0 and announces the number of steps: the
    // record count of the recordset (left on its first record), or
    // lngNoOfRecords when there is none.
    void pInitialiseProgressBar(orlan::data::Recordset* rstRecordset, std::int32_t lngNoOfRecords);
    void pIncrementProgressBar();
    void pDisplayProgressKeyField(const std::string& strKeyFieldLabel, const std::string& strKeyField);

private:
    std::shared_ptr<clsProgressBarEvents> events_;
    std::int32_t counter_ = 0;
};

}  // namespace CommonKit
