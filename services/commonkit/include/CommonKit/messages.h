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

// clsProgressBar (COMCL003)
inline constexpr const char* kProgressBarCode = "COMCL003";
inline constexpr const char* kErrorInitialisingProgressBar = ":- Error Initialising Progress bar.";
inline constexpr const char* kErrorIncrementingProgressBar = ":- Error Incrementing Progress bar.";
inline constexpr const char* kErrorDisplayingKeyField = ":- Error Displaying Progress bar key field.";

}  // namespace CommonKit::messages
