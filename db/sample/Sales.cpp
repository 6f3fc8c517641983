// The sample firm's sales: service units and services, customers and their
// projects, quote and order types with their stages, then the quotes.
#include <fmt/core.h>

#include "SalesSections.h"
#include "SampleRows.h"
#include "orlan/sample/SampleFinance.h"
#include "SampleCompany.h"

namespace orlan::sample {
namespace {


void AddServices(data::Connection& connection) {
    const std::tuple<const char*, const char*, double> units[] = {
        {"HR", "Hour", 60}, {"DAY", "Day", 480}, {"QTR", "Quarter hour", 15}, {"HALF", "Half hour", 30}};
    for (const auto& [unit, description, minutes] : units)
        InsertRow(connection, "ServiceUnits", {"ServiceUnit", "Description", "Minutes"}, {unit, description, minutes});
    const std::tuple<const char*, const char*, const char*> services[] = {
        {"CONSULT", "Consulting", "HR"}, {"DESIGN", "Design", "HR"}, {"TRAIN", "Training", "DAY"},
        {"SUPPORT", "Support", "QTR"}};
    for (const auto& [id, description, unit] : services)
        InsertRow(connection, "SERVICES", {"ServiceID", "Description", "ServiceUnit"}, {id, description, unit});
}

void AddCustomersAndProjects(const SampleBuilder& builder) {
    const char* industries[] = {"RETAIL", "MINING", "HEALTH", "FINANCE"};
    const int customers = std::max(builder.size.customers, 1);
    for (int i = 0; i < customers; ++i)
        InsertRow(builder.connection, "CUSTOMER",
                  {"CompanyID", "\"Customer Code\"", "\"Customer Name\"", "AnalysisCode1"},
                  {kCompany, SampleCustomerCode(i), "Customer " + std::to_string(i + 1), industries[i % 4]});
    for (int i = 0; i < std::max(builder.size.projects, 1); ++i)
        InsertRow(builder.connection, "PROJECT",
                  {"CompanyID", "\"Project Code\"", "\"Project Title\"", "\"Customer Code\"",
                   "TimeApprovalChargeProcessID"},
                  {kCompany, SampleProjectCode(i), "Project " + std::to_string(i + 1),
                   SampleCustomerCode(i % customers), 1});
}

void AddQuoteTypes(data::Connection& connection) {
    const std::pair<int, const char*> types[] = {{1, "Quote"}, {2, "Order"}};
    const std::tuple<int, const char*, bool> stages[] = {
        {1, "Open", true}, {2, "Accepted", true}, {3, "Completed", false}};
    for (const auto& [type, description] : types) {
        InsertRow(connection, "QuoteOrderTypes", {"QuoteOrderTypeID", "QuoteOrderTypeDescription"},
                  {type, description});
        for (const auto& [stage, stageDescription, open] : stages)
            InsertRow(connection, "QuoteOrderTypesStatus",
                      {"QuoteOrderTypeID", "QuoteOrderTypeStatusID", "QuoteOrderTypeStatusDescription", "IsStageOpen"},
                      {type, stage, stageDescription, open});
    }
}

}  // namespace

std::string SampleCustomerCode(int index) { return fmt::format("C{:04}", index + 1); }
std::string SampleProjectCode(int index) { return fmt::format("P{:05}", index + 1); }
std::string SampleEmployeeNumber(int index) { return fmt::format("E{:04}", index + 1); }

void AddSales(const SampleBuilder& builder) {
    AddServices(builder.connection);
    AddCustomersAndProjects(builder);
    AddQuoteTypes(builder.connection);
    builder.Report("customers and projects", 1, 1);
    AddQuotes(builder);
}

}  // namespace orlan::sample
