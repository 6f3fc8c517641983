#pragma once

#include <memory>
#include <string>

#include "orlan/project/Assignment.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Resource.h"
#include "orlan/project/Task.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

// The application's window, view and selection. The stand-in draws no windows,
// so it never raises the events that carry them; a handler still declares them.
struct Window;
struct View;
struct Selection;

// What an event handler can say back: a true Cancel stops what the event
// announced (a save writes nothing and fails).
struct EventInfo {
    bool Cancel = false;
};

// The application's events that its operations cause, each given to the
// handler of the plan concerned. Every method does nothing unless overridden.
class PlanEvents {
public:
    virtual ~PlanEvents() = default;
    virtual void NewProject(Plan pj) {}
    virtual void ProjectBeforeSave2(Plan pj, bool saveAsUi, EventInfo& info) {}
    virtual void ProjectAfterSave() {}
    virtual void ProjectBeforeClose2(Plan pj, EventInfo& info) {}
    virtual void ProjectTaskNew(Plan pj, long id) {}
    virtual void ProjectResourceNew(Plan pj, long id) {}
    virtual void ProjectAssignmentNew(Plan pj, long id) {}
    virtual void ProjectBeforeTaskChange2(Task tsk, const std::string& field, const Variant& newVal, EventInfo& info) {}
    virtual void ProjectBeforeResourceChange2(Resource res, const std::string& field, const Variant& newVal, EventInfo& info) {}
    virtual void ProjectBeforeAssignmentChange2(Assignment asg, const std::string& field, const Variant& newVal,
                                                EventInfo& info) {}
    virtual void ProjectBeforeTaskDelete2(Task tsk, EventInfo& info) {}
    virtual void ProjectBeforeResourceDelete2(Resource res, EventInfo& info) {}
    virtual void ProjectBeforeAssignmentDelete2(Assignment asg, EventInfo& info) {}
};

// The add-in slot, where the host's macro stands: for every plan that is
// opened or created it may hand back a handler for that plan's events; the
// handler is released when the plan closes.
class AddIn {
public:
    virtual ~AddIn() = default;
    virtual std::shared_ptr<PlanEvents> PlanOpened(Plan pj) = 0;
};

}  // namespace orlan::project
