#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/PlanData.h"
#include "xml/ItemImage.h"

namespace orlan::project::xml {

// The images of a plan's items, as the writer compares and writes them.
// Calendar unique ids must be given out (AssignFileUids) before they are made.

ItemImage TaskImage(const model::PlanData& plan, const model::TaskData& task);
// The plan's own summary task (ID 0), as a file another tool wrote has it: the plan's totals.
ItemImage PlanSummaryImage(const model::PlanData& plan);
ItemImage ResourceImage(const model::PlanData& plan, const model::ResourceData& resource);
// A blank line of the task or resource sheet.
ItemImage BlankImage(const char* element, long uid, int position);
ItemImage AssignmentImage(const model::PlanData& plan, const model::AssignmentData& assignment);
ItemImage BaseCalendarImage(const model::PlanData& plan, const model::BaseCalendar& calendar);
ItemImage ResourceCalendarImage(const model::PlanData& plan, const model::ResourceData& resource);
// The definitions of the custom fields a plan holds values or titles for, by field id: their types.
std::map<long, int> CustomFieldTypes(const model::PlanData& plan);
ItemImage CustomFieldImage(const model::PlanData& plan, long fieldID, int type);
// The plan's own values among the children of <Project>.
std::vector<ImageValue> HeaderValues(const model::PlanData& plan);
// The element of our own namespace with what the layout has no element for.
std::string OwnElementText(const model::PlanData& plan);

// Parts of images that more than one item has.
ImageList BaselineList(const model::Baselines& baselines);
ImageList CustomValueList(const std::map<long, Variant>& custom);
// The series of a task, resource or assignment that the layout has a time-phased type for.
void AddSeries(ItemImage& image, model::SeriesOwner owner, const model::SeriesSet& series);
// A value as the layout writes it: flags 1 and 0, dates and numbers in their text forms.
std::string VariantText(const Variant& value);

// The unique id of a base calendar of the plan, or -1.
long CalendarUid(const model::PlanData& plan, const std::string& name);

}  // namespace orlan::project::xml
