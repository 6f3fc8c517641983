#include "orlan/data/Errors.h"

#include "orlan/value/RuntimeError.h"

namespace orlan::data {

void RaiseObjectClosed(const char* source) {
    Raise(dberr::ObjectClosed, "Operation is not allowed when the object is closed.", source);
}

void RaiseObjectOpen(const char* source) {
    Raise(dberr::ObjectOpen, "Operation is not allowed when the object is open.", source);
}

void RaiseItemNotFound(const char* source) {
    Raise(dberr::ItemNotFound, "Item cannot be found in the collection corresponding to the requested name or ordinal.",
          source);
}

}  // namespace orlan::data
