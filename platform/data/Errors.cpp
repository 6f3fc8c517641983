#include "orlan/data/Errors.h"

#include "orlan/data/Connection.h"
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

bool IsDeadlockOrSerializationFailure(const ErrorCollection& errors) {
    for (const Error& error : errors)
        if (error.SQLState == kSerializationFailureState || error.SQLState == kDeadlockState ||
            error.NativeError == kDeadlockVictimNumber)
            return true;
    return false;
}

void RaiseRowChangedSinceRead(Connection& connection) {
    const std::string text =
        "Row cannot be located for updating. Some values may have been changed since it was last read.";
    connection.Errors().Clear();
    connection.Errors().Add({dberr::RowNotFoundForUpdate, text, kProviderSource, 0, ""});
    Raise(dberr::RowNotFoundForUpdate, text, kProviderSource);
}

}  // namespace orlan::data
