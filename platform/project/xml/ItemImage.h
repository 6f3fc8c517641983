#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/DaySeries.h"

namespace orlan::project::xml {

// What the writer puts in the element of one item of a plan (a task, a
// resource, a calendar, ...): the values of its children, its keyed lists
// of child elements and its time-phased series. The writer takes two images
// of an item -- as it was read and as it is now -- and changes in the
// element it read only what differs between them; an item that was not read
// is written whole from its image.

// A child's value; none when the child is not written.
struct ImageValue {
    const char* name = "";
    std::optional<std::string> text;
    bool markup = false;  // the text is the child's content as XML (<WorkingTimes>, <TimePeriod>)
    bool operator==(const ImageValue& other) const { return text == other.text; }
};

// One element of a keyed list (a link by its predecessor, a baseline by its
// number, a rate by its table and date, ...).
struct ImageEntry {
    std::string key;
    std::vector<ImageValue> values;
    bool operator==(const ImageEntry&) const = default;
};

struct ImageList {
    const char* wrapper = nullptr;  // the child that holds the list (<Rates>), or none: the item holds it
    const char* element = "";       // <PredecessorLink>
    // The key of an element of the list read from a file; empty for one the list does not keep.
    std::string (*keyOf)(pugi::xml_node element) = nullptr;
    std::vector<ImageEntry> entries;
};

// Something of an item that the values and lists cannot say (a calendar's
// exceptions): it says whether it changed and makes the change itself.
struct ImagePart {
    virtual ~ImagePart() = default;
    virtual bool Same(const ImagePart& asRead) const = 0;
    // Changes the item's element; asRead is none for an item written anew.
    virtual void Apply(pugi::xml_node item, const ImagePart* asRead) const = 0;
};

// The days of a time-phased series, work in minutes or money.
struct ImageSeries {
    model::DaySeries days;
    bool cost = false;
    bool operator==(const ImageSeries& other) const { return days == other.days; }
};

struct ItemImage {
    const char* element = "";
    long uid = 0;  // the owner the time-phased records name
    std::vector<ImageValue> values;
    std::vector<ImageList> lists;
    // By time-phased type; a type the item holds no day of is left out. The
    // records of a type the item does not hold stay in its element as they are.
    std::map<int, ImageSeries> series;
    std::shared_ptr<const ImagePart> part;
};

}  // namespace orlan::project::xml
