#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "PlanningFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/modFSOHandler.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace ProjectScheduler {
namespace {

namespace fs = std::filesystem;
using orlan::Variant;

// ---- Planning parameters

class ParametersTest : public testing::PlanningTest {
protected:
    ParametersTest() { parameters.pInitializeProjectOrlanParameters(context); }

    void AddParameters(std::int32_t id, const Variant& poolName = "Resource Pool.mpp") {
        Insert("ProjectOrlanParameters", {{"prapUniqueID", id},
                                          {"prapYearMonthDayDocumentAlloc", true},
                                          {"prapIncrementingNumberAlloc", false},
                                          {"prapMaximumProjectsAllowedConsolidation", 20},
                                          {"prapMaximumProjectsAllowedOpen", 5},
                                          {"prapDisallowDirectEditOfResourcePlans", true},
                                          {"prapMSProject24HourCalendarStartYear", 2019},
                                          {"prapPlanShareResources", true},
                                          {"prapPlanResourcePoolName", poolName},
                                          {"prapPlanResourcePoolTakesPrecedence", false},
                                          {"prapUseOrlanAvailabilityForTimephasing", true},
                                          {"prapUseAutomationForAnalysisPlanUpdates", false},
                                          {"prapAllowMSProject2003", false},
                                          {"prapAllowMSProject2007", true},
                                          {"prapAllowMSProject2010", true},
                                          {"prapMSProjectPlanStorageRootPath", "/srv/plans"},
                                          {"prapMSProjectAnalysisProjectPlanTemplate", "/srv/plans/Analysis.mpt"}});
    }

    clsProjOrlanParams parameters;
};

TEST_F(ParametersTest, TheRowNumberedOneIsReadAndHandedOut) {
    AddParameters(1);
    ASSERT_TRUE(parameters.pReadProjectOrlanParameters());
    ASSERT_TRUE(parameters.pReadProjectOrlanParameters());  // a second read gives the same row
    EXPECT_TRUE(parameters.pISYearMonthDayDocumentNumberAllocationInUse());
    EXPECT_FALSE(parameters.pISIncrementDocumentNumberAllocationInUse());
    EXPECT_EQ(parameters.pMaximumProjectsAllowedConsolidation(), 20);
    EXPECT_EQ(parameters.pMaximumProjectsAllowedOpen(), 5);
    EXPECT_TRUE(parameters.pDisallowDirectEditOfResourcePlans());
    EXPECT_EQ(parameters.pMSProject24HourCalendarStartYear(), 2019);
    EXPECT_TRUE(parameters.pPlanShareResources());
    EXPECT_EQ(parameters.pPlanResourcePoolName(), "Resource Pool.mpp");
    EXPECT_FALSE(parameters.pPlanResourcePoolTakesPrecedence());
    EXPECT_TRUE(parameters.pUseOrlanAvailabilityForTimephasing());
    EXPECT_FALSE(parameters.pUseAutomationForAnalysisPlanUpdates());
    EXPECT_FALSE(parameters.pAllowMSProject2003());
    EXPECT_TRUE(parameters.pAllowMSProject2007());
    EXPECT_TRUE(parameters.pAllowMSProject2010());
    EXPECT_EQ(parameters.pMSProjectPlanStorageRootPath(), "/srv/plans");
    EXPECT_EQ(parameters.pMSProjectAnalysisProjectPlanTemplate(), "/srv/plans/Analysis.mpt");

    // A later change is seen only by the next read.
    Execute("UPDATE ProjectOrlanParameters SET prapMaximumProjectsAllowedOpen = 9");
    EXPECT_EQ(parameters.pMaximumProjectsAllowedOpen(), 5);
    ASSERT_TRUE(parameters.pReadProjectOrlanParameters());
    EXPECT_EQ(parameters.pMaximumProjectsAllowedOpen(), 9);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ParametersTest, WithoutTheRowTheReadAnswersFalseAndThePropertiesRaise) {
    EXPECT_THROW(parameters.pMSProjectPlanStorageRootPath(), orlan::RuntimeError);  // never read
    EXPECT_FALSE(parameters.pReadProjectOrlanParameters());
    EXPECT_THROW(parameters.pMSProjectPlanStorageRootPath(), orlan::RuntimeError);
    AddParameters(2);
    EXPECT_FALSE(parameters.pReadProjectOrlanParameters());
    EXPECT_THROW(parameters.pMaximumProjectsAllowedOpen(), orlan::RuntimeError);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ParametersTest, ANullColumnRaisesOnlyForItsOwnProperty) {
    AddParameters(1, Variant::Null());
    ASSERT_TRUE(parameters.pReadProjectOrlanParameters());
    EXPECT_THROW(parameters.pPlanResourcePoolName(), orlan::RuntimeError);
    EXPECT_EQ(parameters.pMSProjectPlanStorageRootPath(), "/srv/plans");
    EXPECT_TRUE(parameters.pPlanShareResources());
}

TEST_F(ParametersTest, AFailedReadIsReported) {
    ThisComponent().connection.reset();
    EXPECT_FALSE(parameters.pReadProjectOrlanParameters());
    ASSERT_EQ(host.Events().Entries().size(), 1u);
    EXPECT_NE(host.Events().Entries()[0].text.find("COMCL029-001:- Read Project Orlan Parameters.\r\n"),
              std::string::npos);
}

// ---- File utilities

class FileHandlerTest : public testing::PlanningTest {
protected:
    FileHandlerTest() { ThisComponent().Initialize(context); }

    std::string PathOf(const std::string& name) const { return (folder.Path() / name).string(); }
    std::string Write(const std::string& name, const std::string& text = "plan") const {
        std::ofstream(PathOf(name)) << text;
        return PathOf(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> LoggedTexts() {
        std::vector<std::string> texts;
        for (const auto& row : ErrorLog()) texts.push_back(row.description);
        return texts;
    }

    orlan::testkit::TemporaryFolder folder{"plan-files"};
};

TEST_F(FileHandlerTest, FilesAndFoldersAreToldApart) {
    const std::string file = Write("P001-Office move.mpp");
    EXPECT_TRUE(modFSOHandler::FileExists(file));
    EXPECT_FALSE(modFSOHandler::FileExists(folder.Path().string()));
    EXPECT_FALSE(modFSOHandler::FileExists(PathOf("missing.mpp")));
    EXPECT_TRUE(modFSOHandler::FolderExists(folder.Path().string()));
    EXPECT_FALSE(modFSOHandler::FolderExists(file));
    EXPECT_FALSE(modFSOHandler::FolderExists(PathOf("missing")));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(FileHandlerTest, TheWriteTestOfAFolder) {
    EXPECT_EQ(modFSOHandler::CheckFolderWriteAccess(PathOf("missing"), "permissions.txt"), "General Scripting Problem");
    EXPECT_EQ(modFSOHandler::CheckFolderWriteAccess(folder.Path().string(), "permissions.txt"), "");
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    // A test file is made in the folder only.
    for (const char* name : {"", "..", "sub/permissions.txt", "../permissions.txt"})
        EXPECT_EQ(modFSOHandler::CheckFolderWriteAccess(folder.Path().string(), name), "General Scripting Problem")
            << name;

    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(modFSOHandler::CheckFolderWriteAccess(locked.string(), "permissions.txt"),
              "Read Only Permissions on Directory");
    EXPECT_TRUE(fs::is_empty(locked));
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(FileHandlerTest, TheWriteTestKeepsAFileOfItsNameAndLeavesNothingBehind) {
    const std::string kept = Write("permissions.txt", "the planner's notes");
    Write("permissions-1.txt", "taken as well");
    EXPECT_EQ(modFSOHandler::CheckFolderWriteAccess(folder.Path().string(), "permissions.txt"), "");
    EXPECT_EQ(Read(kept), "the planner's notes");
    EXPECT_EQ(Read(PathOf("permissions-1.txt")), "taken as well");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST_F(FileHandlerTest, AFolderWhereFilesCannotBeCreatedFailsTheWriteTest) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may create files anywhere";
    const fs::path closed = folder.Path() / "closed";
    fs::create_directory(closed);
    // Writable by its bits, but not enterable.
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(modFSOHandler::CheckFolderWriteAccess(closed.string(), "permissions.txt"),
              "File Create/Delete could not be completed");
    fs::permissions(closed, fs::perms::owner_all);
}

TEST_F(FileHandlerTest, DeletingAMissingOrReadOnlyFileIsReportedAndKeepsTheFile) {
    const std::string plan = Write("P001-Office move.mpp");
    modFSOHandler::DeleteFile(plan);
    EXPECT_FALSE(fs::exists(plan));
    EXPECT_TRUE(ErrorLog().empty());

    modFSOHandler::DeleteFile(plan);
    const std::string readOnly = Write("P002-Fit out.mpp");
    fs::permissions(readOnly, fs::perms::owner_read);
    modFSOHandler::DeleteFile(readOnly);
    EXPECT_TRUE(fs::exists(readOnly));
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"SYSMD037-005", "SYSMD037-005"}));
    EXPECT_EQ(LoggedTexts()[1].rfind("SYSMD037-005:- Error while trying to delete file:-\r\n" + readOnly + "\r\n", 0),
              0u);
    EXPECT_EQ(ErrorLog()[1].detail, readOnly);
}

TEST_F(FileHandlerTest, RenamingMovesAFileButNeverOntoAnother) {
    const std::string oldName = Write("P001-Office move.mpp", "old");
    const std::string newName = PathOf("P001-Office relocation.mpp");
    modFSOHandler::RenameFile(oldName, newName);
    EXPECT_FALSE(fs::exists(oldName));
    EXPECT_EQ(Read(newName), "old");
    EXPECT_TRUE(ErrorLog().empty());

    const std::string other = Write("P002-Fit out.mpp", "other");
    modFSOHandler::RenameFile(other, newName);
    EXPECT_EQ(Read(other), "other");
    EXPECT_EQ(Read(newName), "old");
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"SYSMD037-006"});
    EXPECT_EQ(LoggedTexts()[0].rfind("SYSMD037-006:- Error while trying to rename file:-\r\n" + newName + "\r\n", 0),
              0u);
    EXPECT_EQ(ErrorLog()[0].detail, newName);
}

}  // namespace
}  // namespace ProjectScheduler
