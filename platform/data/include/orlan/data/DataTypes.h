#pragma once

namespace orlan::data {

// The classic data-access constants, under their classic names so that the
// business rules read as they were written.

enum DataTypeEnum {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adDecimal = 14,
    adTinyInt = 16,
    adBigInt = 20,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
};

enum CursorTypeEnum { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };

enum LockTypeEnum { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };

enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

enum ParameterDirectionEnum {
    adParamUnknown = 0,
    adParamInput = 1,
    adParamOutput = 2,
    adParamInputOutput = 3,
    adParamReturnValue = 4,
};

enum CommandTypeEnum { adCmdUnspecified = -1, adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4 };

// Which database engine a connection reaches.
enum class BackendKind { Sqlite, PostgreSql, Odbc };

// The SQL the server behind a connection speaks: the back end's own, or over
// ODBC that of the server the driver reaches (its DBMS name). The schema and
// the few statements whose form differs follow it.
enum class SqlDialect { Sqlite, PostgreSql, SqlServer };

}  // namespace orlan::data
