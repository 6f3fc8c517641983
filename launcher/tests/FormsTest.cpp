#include <functional>

#include "Bootrunner/Screen.h"
#include "Bootrunner/frmConfigurationInProgress.h"
#include "Bootrunner/frmMSAccessRequired.h"
#include "Bootrunner/frmMsgBox.h"
#include "Bootrunner/frmWelcome.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/modFindFile.h"
#include "Bootrunner/system/FileSystemObject.h"
#include "Bootrunner/system/ShellOpen.h"
#include "LauncherTest.h"
#include "orlan/ui/UserInterface.h"

namespace Bootrunner::testing {
namespace {

// A user interface that notes the mouse pointer while each box is open.
class PointerWatchingUi final : public orlan::ui::UserInterface {
public:
    orlan::ui::MsgBoxResult ShowMessage(const std::string&, int style, const std::string&) override {
        pointers.push_back(Screen::GetMousePointer());
        return orlan::ui::MsgBoxDefaultAnswer(style);
    }
    std::vector<MousePointer> pointers;
};

class FormsTest : public LauncherTest {
protected:
    std::vector<std::string> opened;
    ScopedAddressOpener opener{[this](const std::string& address) { opened.push_back(address); }};
};

TEST_F(FormsTest, TheMessageFormShowsItsHeadingAboveTheMessageWithTheNormalPointer) {
    Screen::SetMousePointer(MousePointer::Hourglass);
    auto watching = std::make_shared<PointerWatchingUi>();
    {
        orlan::ui::ScopedUserInterface installed(watching);
        frmMsgBox box;
        EXPECT_FALSE(box.ShowForm("Title", "*** Heading ***", "Line 1\r\n\r\nLine 3"));
        EXPECT_EQ(box.Caption, "Title");
        EXPECT_EQ(box.lblHeading, "*** Heading ***");
        EXPECT_FALSE(box.Visible);
        box.cmdSupport_Click();
    }
    EXPECT_EQ(watching->pointers, std::vector<MousePointer>{MousePointer::Default});
    EXPECT_EQ(Screen::GetMousePointer(), MousePointer::Hourglass);
    EXPECT_EQ(opened, std::vector<std::string>{messages::kSupportSitePage});

    frmMsgBox shown;
    shown.ShowForm("Title", "*** Heading ***", "Line 1\r\n\r\nLine 3");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "Title");
    EXPECT_EQ(Messages()[0].text, "*** Heading ***\r\n\r\nLine 1\r\n\r\nLine 3");
    EXPECT_EQ(Messages()[0].style, orlan::ui::vbOKOnly);
}

TEST_F(FormsTest, TheWelcomeFormShowsTheDemonstrationLoginFromTheSettings) {
    InstallationSettings settings;
    settings.displayName = "Orlansuite System";
    settings.databasesFolder = "/srv/Orlan App/Databases";
    settings.AppDemoAdministratorPassword = "demo-admin";
    frmWelcome welcome(settings);
    host.Ui().QueueAnswers({orlan::ui::vbOK, orlan::ui::vbCancel});
    EXPECT_TRUE(welcome.ShowForm());   // Continue
    EXPECT_FALSE(welcome.ShowForm());  // Exit, or the window closed
    EXPECT_EQ(welcome.Caption, "Welcome to Orlan");
    EXPECT_EQ(welcome.lblSystem, "Welcome to the Orlansuite\r\nSystem.");
    EXPECT_EQ(welcome.lblWelcome,
              "Your system has been pre-configurded to connect to a \r\n"
              "'Demonstration' database that has already been installed on \r\n"
              "your computer.  If you wish to connect to another database \r\n"
              "then please use the 'Open Company' option from within the Orlan application. \r\n"
              "\r\n"
              "A 'Template' database and 'Empty' database have been \r\n"
              "included with the installation to assist you with your company\r\n"
              "set-up.  These databases can be found in directory:- \r\n"
              "'/srv/Orlan App/Databases'\r\n"
              "\r\n"
              "Following confirmation of this screen the application will\r\n"
              "proceed with startup.   On completion you will be prompted \r\n"
              "with a login screen requiring a 'Username' and 'Password'. \r\n"
              "Please enter the following login details:- \r\n"
              "\r\n"
              "Username: Administrator\r\n"
              "Password: demo-admin\r\n"
              "\r\n"
              "Help is available at any time by pressing F1.");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].title, "Welcome to Orlan");
    EXPECT_EQ(Messages()[0].text, welcome.lblSystem + "\r\n\r\n" + welcome.lblWelcome);
    EXPECT_EQ(orlan::ui::MsgBoxDefaultAnswer(Messages()[0].style), orlan::ui::vbOK);  // the focus is on Continue

    welcome.cmdContact_Click();
    welcome.cmdSales_Click();
    welcome.cmdSupport_Click();
    EXPECT_EQ(opened, (std::vector<std::string>{messages::kContactPage, messages::kSalesPage, messages::kSupportPage}));
}

TEST_F(FormsTest, TheHostRequiredFormLinksToTheDownloadsAndSupport) {
    frmMSAccessRequired form;
    EXPECT_FALSE(form.ShowForm("Orlansuite Application Startup Problems", "*** heading ***", "- list\r\n"));
    EXPECT_EQ(form.Caption, "Orlansuite Application Startup Problems");
    form.lbl2010Base_Click();
    form.lbl2010SP2_Click();
    form.lbl2013_Click();
    form.lbl2016_Click();
    form.lblSupport_Click();
    form.OpenSupportPage();
    EXPECT_EQ(opened, (std::vector<std::string>{messages::kDownload2010, messages::kDownload2010SP2, messages::kDownload2013,
                                                messages::kDownload2016, messages::kSupportMail, messages::kSupportSitePage}));
}

TEST_F(FormsTest, TheConfigurationNoticeWaitsFiveSecondsThenSaysWhatToDo) {
    struct Case {
        std::int16_t mode;
        const char* caption;
        const char* label;
        std::string shown;
    } cases[] = {
        {1, "First Time Use Configuration In Progress", "Orlan first time use configuration in progress, please wait...",
         "First Time Use Configuration Completed\r\n\r\n"
         "The Orlan Application required configuration for first time use.\r\n\r\n"
         "The application startup will now be shutdown to complete the configuration.  \r\n\r\n"
         "Please restart Orlan again to continue."},
        {2, "Re-Configuration In Progress", "Orlan re-configuration in progress, please wait...",
         "Re-Configuration Completed\r\n\r\n"
         "The Orlan Application required re-configuration for security settings.\r\n\r\n"
         "The application startup will now be shutdown to complete the re-configuration.  \r\n\r\n"
         "Please restart Orlan again to continue."},
        {3, "Configuration In Progress", "Orlan configuration in progress, please wait...", "Re-Configuration Completed\r\n\r\n"},
    };
    for (const Case& c : cases) {
        host.Ui().Clear();
        const long before = clock->SleptMilliseconds();
        frmConfigurationInProgress form;
        EXPECT_EQ(form.ShowForm(c.mode), 0);
        EXPECT_EQ(form.Caption, c.caption);
        EXPECT_EQ(form.lblConnect, c.label);
        EXPECT_EQ(clock->SleptMilliseconds() - before, 5000) << c.mode;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].title, "Orlansuite Application Startup Problems");
        EXPECT_EQ(Messages()[0].text, c.shown) << c.mode;
    }
}

class InstallationChecksTest : public LauncherTest {
protected:
    InstallationChecksTest() {
        Install();
        EXPECT_EQ(modregistryValuesSetup::ReadRegistrySettings(form.settings, form.edition), "");
        form.messageTitle = messages::kMessageTitle;
    }
    frmStartup form{""};
};

TEST_F(InstallationChecksTest, OnlyTheFirstMissingFrontEndFileIsReported) {
    struct Case {
        bool analysis;
        bool reports;
        bool fileSystem;
        const char* expected;
    } cases[] = {
        {true, true, true, ""},
        {false, true, true, "InstallFile = OrlanAnalysis.accde"},
        {true, false, true, "InstallFile = OrlanReports.accde"},
        {false, false, true, "InstallFile = OrlanAnalysis.accde"},
        {false, false, false, ""},
    };
    for (const Case& c : cases) {
        for (auto [file, present] : {std::pair{"OrlanAnalysis.accde", c.analysis}, std::pair{"OrlanReports.accde", c.reports}}) {
            if (present) Touch(installFolder / file);
            else fs::remove(installFolder / file);
        }
        std::optional<ScopedFileSystemUnavailable> noFileSystem;
        if (!c.fileSystem) noFileSystem.emplace();
        EXPECT_EQ(form.CheckOrlanInstallationFiles(), c.expected) << c.analysis << c.reports << c.fileSystem;
    }
}

TEST_F(InstallationChecksTest, TheWriteCheckMakesAndRemovesAFile) {
    const fs::path folder = root / "check";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string expected;
    };
    const Case cases[] = {
        {"a writable folder", [] {}, ""},
        {"a permission.txt already there is overwritten and removed", [&] { Touch(folder / "permission.txt"); }, ""},
        {"a read-only folder", [&] { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
         "Read Only Permissions on Directory"},
        {"the file cannot be made", [&] { fs::create_directories(folder / "permission.txt"); },
         "File Create/Delete could not be completed"},
        {"no such folder", [&] { fs::remove_all(folder); }, "General Scripting Problem"},
    };
    const FileSystemObject fso;
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.prepare();
        EXPECT_EQ(modFindFile::CheckFolderWriteAccess(&fso, folder.string()), c.expected) << c.what;
        if (fs::exists(folder)) fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(fs::is_regular_file(folder / "permission.txt"), false) << c.what;
    }
    EXPECT_EQ(modFindFile::CheckFolderWriteAccess(nullptr, "/nonexistent"), "");
}

TEST_F(InstallationChecksTest, AReadOnlyInstallFolderStopsWithItsMessage) {
    fs::permissions(installFolder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(form.CheckInstallDirectoryPermission());
    fs::permissions(installFolder, fs::perms::owner_all);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "Orlansuite Application Startup Problems");
    EXPECT_EQ(Messages()[0].text,
              "*** Application Write Permission Denied ***\r\n\r\n"
              "You do not have permission to access the Orlan Installation Directory.\r\n"
              "\r\n"
              "Permission Check Returned:- 'Read Only Permissions on Directory'\r\n"
              "\r\n"
              "Write permission is required to directory :- '" + InstallFolderSetting() + "'\r\n"
              "\r\n"
              "Please discuss this with your Orlan Systems Administrator.\r\n"
              "\r\n"
              "If problems persist, please contact Orlan Support for assistance.");

    // A folder that is not there lets the start go on.
    form.settings.installFolder = (root / "gone").string() + "/";
    EXPECT_TRUE(form.CheckInstallDirectoryPermission());
    EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
}  // namespace Bootrunner::testing
