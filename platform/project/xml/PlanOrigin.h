#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/PlanData.h"

namespace orlan::project::xml {

// Where an element stood in the document a plan was read from.
struct KeptSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// An element of one of the document's lists (a task, a calendar, a custom
// field definition, ...) as it stood, and what it is to the plan.
struct KeptEntry {
    enum class Kind {
        Item,   // a task, resource, assignment, base calendar or field definition, by its unique id
        Blank,  // a blank line of the task or resource sheet, by its unique id
        Owned,    // a resource's own calendar, by the calendar's unique id
        Summary,  // the plan's own summary task (ID 0): the plan's totals
        Other,    // anything the plan does not hold: written back as it stood
    };
    Kind kind = Kind::Other;
    long key = 0;
    KeptSpan span;
    long taskUid = 0;  // an assignment to no resource goes with its task
    KeptSpan lead;     // the white space and comments before it
};

struct KeptList {
    std::vector<KeptEntry> entries;  // in document order
    KeptSpan tail;                   // what follows the last entry
    std::unordered_map<long, std::size_t> items;   // Item and Owned entries by key
    std::unordered_map<long, std::size_t> blanks;  // Blank entries by key

    void Add(KeptEntry::Kind kind, long key, KeptSpan span, long taskUid = 0) {
        KeptEntry entry;
        entry.kind = kind;
        entry.key = key;
        entry.span = span;
        entry.taskUid = taskUid;
        if (entry.kind == KeptEntry::Kind::Item || entry.kind == KeptEntry::Kind::Owned)
            items.emplace(entry.key, entries.size());
        else if (entry.kind == KeptEntry::Kind::Blank)
            blanks.emplace(entry.key, entries.size());
        entries.push_back(entry);
    }
    const KeptEntry* Item(long key) const {
        const auto it = items.find(key);
        return it == items.end() ? nullptr : &entries[it->second];
    }
    const KeptEntry* Blank(long key) const {
        const auto it = blanks.find(key);
        return it == blanks.end() ? nullptr : &entries[it->second];
    }
};

// The document a plan was read from, and the plan as it was read. The
// writer compares the plan with the plan as read: what is the same is
// written as the document had it, what changed is changed in the element it
// came from, and whatever the plan does not hold is written back unchanged.
struct PlanOrigin {
    std::string text;  // the document, as UTF-8
    KeptSpan root;     // the <Project> element
    std::size_t rootContentBegin = 0;
    struct Child {
        std::string name;
        KeptSpan span;
        KeptSpan lead;  // the white space and comments before it
    };
    std::vector<Child> projectChildren;  // in document order
    KeptSpan rootTail;                   // what follows the last child
    KeptList customFields;  // <ExtendedAttributes>, by field id
    KeptList calendars;     // base calendars by uid, resources' own calendars by uid
    KeptList tasks;         // by uid
    KeptList resources;
    KeptList assignments;   // by uid; an assignment to no resource is Other
    model::PlanData asRead;

    std::string_view TextOf(KeptSpan span) const { return std::string_view(text).substr(span.begin, span.end - span.begin); }
};

}  // namespace orlan::project::xml
