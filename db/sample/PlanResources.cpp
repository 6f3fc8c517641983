// What the sample firm's plan resources show of their employees: each
// employee's skills, and the names of the employee analysis codes' values.
#include <iterator>

#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleRows.h"

namespace orlan::sample {
namespace {

struct NamedCode {
    const char* code;
    const char* name;
};

constexpr NamedCode kSkills[] = {
    {"PM", "Project management"}, {"ANL", "Business analysis"}, {"DEV", "Software development"}, {"TRN", "Training"}};

// The values the employees carry in analysis codes 1 (office) and 2 (grade).
constexpr NamedCode kOfficeCodes[] = {{"SYD", "Sydney"}, {"BNE", "Brisbane"}, {"AKL", "Auckland"}, {"PER", "Perth"}};
constexpr NamedCode kGrades[] = {{"SENIOR", "Senior consultant"}, {"CONSULTANT", "Consultant"}};

void AddCodeNames(data::Connection& connection, const char* number, const NamedCode* codes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        InsertRow(connection, "AnalysisCodes", {"CompanyID", "AnalysisTableID", "AnalysisCodeID", "CodeValue", "CodeName"},
                  {0, "Employee", number, codes[i].code, codes[i].name});
}

}  // namespace

void AddPlanResourceDetails(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    for (const NamedCode& skill : kSkills)
        InsertRow(connection, "SKILLS", {"SkillCodes", "Description"}, {skill.code, skill.name});
    // Everyone has a skill of their own and, every other employee, project management too.
    for (int i = 0; i < builder.size.employees; ++i) {
        const std::size_t own = 1 + static_cast<std::size_t>(i) % (std::size(kSkills) - 1);
        InsertRow(connection, "\"EMPLOYEE SKILLS\"", {"\"Employee Number\"", "SkillCodes"},
                  {SampleEmployeeNumber(i), kSkills[own].code});
        if (i % 2 == 0)
            InsertRow(connection, "\"EMPLOYEE SKILLS\"", {"\"Employee Number\"", "SkillCodes"},
                      {SampleEmployeeNumber(i), kSkills[0].code});
    }
    AddCodeNames(connection, "1", kOfficeCodes, std::size(kOfficeCodes));
    AddCodeNames(connection, "2", kGrades, std::size(kGrades));
}

}  // namespace orlan::sample
