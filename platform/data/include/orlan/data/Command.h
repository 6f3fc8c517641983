#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/DataTypes.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

struct Parameter {
    std::string Name;
    DataTypeEnum Type = adVariant;
    ParameterDirectionEnum Direction = adParamInput;
    long Size = 0;
    unsigned char Precision = 0;
    unsigned char NumericScale = 0;
    Variant Value;
};

class ParameterCollection {
public:
    void Append(Parameter parameter) { items_.push_back(std::move(parameter)); }
    long Count() const { return static_cast<long>(items_.size()); }
    // By position, or by name without regard to case; raises 3265 when absent.
    Parameter& Item(long index);
    Parameter& Item(std::string_view name);
    Parameter& operator[](long index) { return Item(index); }
    Parameter& operator[](std::string_view name) { return Item(name); }
    void Clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

private:
    std::vector<Parameter> items_;
};

// A statement or stored procedure with typed parameters. A text command marks
// its parameters with "?" in the order they were appended; a stored procedure
// takes them by position, except a return-value parameter, which receives
// the procedure's answer, and output parameters, which receive its outputs.
class Command {
public:
    ConnectionPtr ActiveConnection;
    std::string CommandText;
    CommandTypeEnum CommandType = adCmdText;
    long CommandTimeout = 30;

    static Parameter CreateParameter(std::string name, DataTypeEnum type,
                                     ParameterDirectionEnum direction = adParamInput, long size = 0,
                                     Variant value = Variant());
    ParameterCollection& Parameters() { return parameters_; }

    // Runs the command; answers its rows when it returns any (else nullptr).
    RecordsetPtr Execute(long* recordsAffected = nullptr);

private:
    RecordsetPtr ExecuteProcedure(std::string_view name, long* recordsAffected);
    RecordsetPtr ExecuteText(long* recordsAffected);

    ParameterCollection parameters_;
};

}  // namespace orlan::data
