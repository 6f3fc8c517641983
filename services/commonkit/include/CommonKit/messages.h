#pragma once

// The texts CommonKit shows and logs.
namespace CommonKit::messages {

// clsDataAccessViaSP (COMCL006)
inline constexpr const char* kDataAccessViaSPCode = "COMCL006";
inline constexpr const char* kGenericDMLProcedure = "spORLAN_GenericDML";
inline constexpr const char* kErrorReturnedFromGenericDML =
    ":- Error returned from 'spORLAN_GenericDML' Stored Procedure Execution.";
inline constexpr const char* kErrorExecutingGenericDML = ":- Error Executing 'spORLAN_GenericDML' Stored Procedure.";
inline constexpr const char* kErrorExecutingDelete = ":- Error Executing Delete via Stored Procedure.";
inline constexpr const char* kErrorExecutingInsert = ":- Error Executing Insert via Stored Procedure.";
inline constexpr const char* kErrorExecutingUpdate = ":- Error Executing Update via Stored Procedure.";
inline constexpr const char* kErrorCodeLabel = "Error Code:- ";

}  // namespace CommonKit::messages
