#pragma once

#include <string>

#include "OrlanShared/Component.h"

// Running numbers of the caller's company's documents (COMMD011). Types:
// "001" invoice, "002" request, "003" quote, "004" purchase order, "005"
// creditor invoice, "006" project, "007" SCO record.
//
// A number is drawn (AllocateDocumentNumber: from the pool of numbers given
// back, else the next free number of the range) and held by a
// DocumentNumbersAllocated row until CommitDocumentNumber deletes the row;
// UncommitDocumentNumber gives a number back to the pool. Two logons drawing
// for the same company and type never receive the same number.
namespace OrlanShared::modDocumentNumber {

// True with the new number. False with the number unchanged when the type
// has no range for the company, and 0 when no number could be drawn.
bool AllocateDocumentNumber(Component& component, double& rdblDocumentNumber, const std::string& vstrDocumentType);
// Deletes the number's allocation rows, inside any transaction on the component connection.
bool CommitDocumentNumber(Component& component, double vdblDocumentNumber, const std::string& vstrDocumentType);
// Puts the number into the pool; False when it could not be saved (or the number is held already).
bool UncommitDocumentNumber(Component& component, double vdblDocumentNumber, const std::string& vstrDocumentType);
// Whether the company has a range for the type.
bool CheckDocumentType(Component& component, const std::string& vstrDocumentType);
// The pool first, then the range; True when a number above 0 was drawn.
bool GetDocumentNumber(Component& component, double& rdblDocumentNumber, const std::string& vstrDocumentType);
// A number claimed from the pool, or 0; pooled numbers in use meanwhile are dropped.
double GetUnallocatedDocumentNumber(Component& component, const std::string& vstrDocumentType);
// The next free number of the range, recorded as being drawn, or 0.
double GetNewDocumentNumber(Component& component, const std::string& vstrDocumentType);
// Whether the table that owns documents of the type holds the number for the company.
bool DocumentNumberExists(Component& component, const std::string& vstrDocumentType, double vdblDocumentNumber);
// True when no allocation row holds the number (it writes nothing, whatever its name says).
bool UpdateDocumentNumberAllocated(Component& component, double vdblDocumentNumber,
                                   const std::string& vstrDocumentType);

}  // namespace OrlanShared::modDocumentNumber
