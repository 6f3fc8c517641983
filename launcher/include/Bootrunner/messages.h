#pragma once

// The texts the launcher shows, side by side.
namespace Bootrunner::messages {

inline constexpr const char* kProgramTitle = "Bootrunner";
inline constexpr const char* kMessageTitle = "Orlansuite Application Startup Problems";
inline constexpr const char* kDisplayName = "Orlansuite System";

// Lines that several messages share.
inline constexpr const char* kReinstall = "It is recommended that you re-install this application.";
inline constexpr const char* kReferToKeyBelow = "To troubleshoot this problem, refer to the windows registry key below:- ";
inline constexpr const char* kProblemsPersist = "If problems persist, please contact Orlan Support for assistance.";
inline constexpr const char* kDiscussWithAdministrator = "Please discuss this with your Orlan Systems Administrator.";

// The stopping messages of the start-up sequence.
inline constexpr const char* kRegistrySettingsHeading = "*** Registry Settings Error ***";
inline constexpr const char* kUnableToValidate = "Unable to validate registry settings for ";
inline constexpr const char* kRegistryFileUnreadable = "The registry file of ";
inline constexpr const char* kCannotBeRead = " cannot be read:- ";
inline constexpr const char* kFileLeftAsItIs =
    "The file has been left as it is. Correct the fault named above, or restore the file from a copy.";
inline constexpr const char* kForStringValue = "for String Value '";
// Follows a key a message names: the hive file it is kept in on this platform.
inline constexpr const char* kInRegistryFile = " in the registry file ";

inline constexpr const char* kRegistryPermissionsHeading = "*** Windows Registry Permissions ***";
inline constexpr const char* kConfigurationRestriction = "Orlan Configuration Restriction for Current User Login.";
inline constexpr const char* kNoRegistryPermission = "You do not have Permission to write to the Windows Registry for ";
inline constexpr const char* kWriteAccessDenied =
    "Registry write access under [HKEY_LOCAL_MACHINE] is denied to registry key:-";

inline constexpr const char* kFilesMissingHeading = "*** Application Files Missing ***";
inline constexpr const char* kFilesMissing = "Application files are missing from installation directory for ";
inline constexpr const char* kCheckInstallationFolder = "To troubleshoot this problem, check the installation folder '";
inline constexpr const char* kForTheFollowingFile = "' for the following file:- ";

inline constexpr const char* kResourcesExhaustedHeading = "*** System Resources Exhausted ***";
inline constexpr const char* kAccessToThe = "Access to the ";
inline constexpr const char* kHasBeenStopped = "has been stopped for database:- '";
inline constexpr const char* kFreePhysicalMemory = "The amount of Free Physical Memory (";
inline constexpr const char* kInsufficientMemory =
    " MB's) on this computer is insufficient for the stable operation of Orlan.";
inline constexpr const char* kTryAgainLater =
    "Please try again later or contact your Orlan System Administrator for further information.";
inline constexpr const char* kWillBeClosed = "Orlan will now be closed.";

inline constexpr const char* kTerminalServicesHeading = "*** Terminal Services Configuration Error ***";
inline constexpr const char* kUnableToDetermineTerminalServer = "Unable to determine 'Terminal Server Configuration' options for ";
inline constexpr const char* kMultiInstanceEnabled =
    "Terminal Server multi instance configuration has been enabled for this computer however ";
inline constexpr const char* kNoInstanceActive = "no Orlan instances are 'Active'. ";
inline constexpr const char* kThe = "The ";
inline constexpr const char* kCannotBeStarted = " cannot be started.";
inline constexpr const char* kContactSupport = "Please contact Orlan Support for assistance.";

// The start-up option gate.
inline constexpr const char* kStartupOptionFirst = "First";
inline constexpr const char* kStartupOptionComplete = "Complete";
inline constexpr const char* kStartupOptionDisable = "Disable";
inline constexpr const char* kNotAvailableHeading = "*** Orlan System Is Currently Not Available ***";
inline constexpr const char* kIsNotAvailable = "is currently not available for database:- '";
inline constexpr const char* kContactAdministrator = "Please contact your Systems Administrator for further information.";
inline constexpr const char* kStartupOptionUnknownHeading = "*** Orlan Startup Option Unknown ***";
inline constexpr const char* kUnableToDetermineOption = "Unable to determine Startup Option for the ";

// Host detection and profile.
inline constexpr const char* kAccessNotAvailableHeading = "*** Microsoft Access Not Available ***";
inline constexpr const char* kAccessRequired2010 = "- Microsoft Access 2010 RUNTIME or RETAIL Version";
inline constexpr const char* kAccessRequired2013 = "- Microsoft Access 2013 RUNTIME or RETAIL Version";
inline constexpr const char* kAccessRequired2016 = "- Microsoft Access 2016 RUNTIME or RETAIL Version";
inline constexpr const char* kProfileUnknownHeading = "*** Orlan Profile Unknown ***";
inline constexpr const char* kTheOrlanProfile = "The Orlan Profile ";
inline constexpr const char* kProfileNotFound = " cannot be found in the windows registry. ";
inline constexpr const char* kIncorrectlyInstalled =
    "Orlan has been incorrectly installed or the application setup has been changed. ";
inline constexpr const char* kReferToKeyUnderMachine =
    "To troubleshoot this problem, refer to the windows registry key under [HKEY_LOCAL_MACHINE] as below:- ";
inline constexpr const char* kTrustedLocationDescription = "Orlansuite System";
inline constexpr const char* kTrustedLocationDateFormat = "dd/mm/yyyy hh:mm AM/PM";

// The installation checks.
inline constexpr const char* kInstallFilePrefix = "InstallFile = ";
inline constexpr const char* kReadOnlyDirectory = "Read Only Permissions on Directory";
inline constexpr const char* kCreateDeleteFailed = "File Create/Delete could not be completed";
inline constexpr const char* kGeneralScriptingProblem = "General Scripting Problem";
inline constexpr const char* kWritePermissionHeading = "*** Application Write Permission Denied ***";
inline constexpr const char* kNoDirectoryPermission = "You do not have permission to access the Orlan Installation Directory.";
inline constexpr const char* kPermissionCheckReturned = "Permission Check Returned:- '";
inline constexpr const char* kWritePermissionRequired = "Write permission is required to directory :- '";

// The memory diagnostic box.
inline constexpr const char* kMemoryTitle = "Orlan System Memory Management";
inline constexpr const char* kPhysicalTotal = "Physical Memory Total (MB's): ";
inline constexpr const char* kPhysicalAvailable = "Physical Memory Available (MB's): ";
inline constexpr const char* kPagefileTotal = "Pagefile Memory Total (MB's): ";
inline constexpr const char* kPagefileAvailable = "Pagefile Memory Available (MB's): ";
inline constexpr const char* kVirtualTotal = "Virtual Memory Total: ";
inline constexpr const char* kVirtualAvailable = "Virtual Memory Available: ";
inline constexpr const char* kExtendedAvailable = "Virtual Extended Memory Available: ";
inline constexpr const char* kMemoryLoad = "Memory Load: ";
inline constexpr const char* kCalculatedLoad = "Calculated Memory Load: ";

// The launch wait.
inline constexpr const char* kStartupMacro = "Bootrunner";
inline constexpr const char* kStartupProblemsHeading = "*** Application Startup Problems ***";
inline constexpr const char* kTakingTooLong = "Orlan Application Startup is taking too long.";
inline constexpr const char* kWillBeShutdown = "The Application will now be shutdown.";
inline constexpr const char* kContactSupportAssistance = "Please contact Orlan Support for aassistance.";
inline constexpr const char* kHostNotStarted = "Orlan Application Startup could not start Microsoft Access: ";
inline constexpr const char* kHostEnded = "Microsoft Access ended before the application could be reached (exit status ";

// The forms.
inline constexpr const char* kStartupCaption = "Orlansuite";
inline constexpr const char* kMsgBoxCaption = "Orlan Message Box";
inline constexpr const char* kSupportButton = "Support";
inline constexpr const char* kSupportTip = "Visit the Orlan Support Web Site for support details";
inline constexpr const char* kOkayButton = "Okay";
inline constexpr const char* kOkayTip = "Okay";

inline constexpr const char* kWelcomeCaption = "Welcome to Orlan";
inline constexpr const char* kWelcomeToThe = "Welcome to the ";
inline constexpr const char* kContactButton = "Contact Us";
inline constexpr const char* kContactTip = "Visit the Orlan Web Site for contact details";
inline constexpr const char* kSalesButton = "Sales";
inline constexpr const char* kSalesTip = "Visit the Orlan Web Site to view pricing and purchase information";
inline constexpr const char* kContinueButton = "Continue";
inline constexpr const char* kContinueTip = "Continue with startup";
inline constexpr const char* kExitButton = "Exit";
inline constexpr const char* kExitTip = "Exit";
inline constexpr const char* kWelcomeLines[] = {
    "Your system has been pre-configurded to connect to a ",
    "'Demonstration' database that has already been installed on ",
    "your computer.  If you wish to connect to another database ",
    "then please use the 'Open Company' option from within the Orlan application. ",
    "",
    "A 'Template' database and 'Empty' database have been ",
    "included with the installation to assist you with your company",
    "set-up.  These databases can be found in directory:- ",
};
inline constexpr const char* kWelcomeLoginLines[] = {
    "Following confirmation of this screen the application will",
    "proceed with startup.   On completion you will be prompted ",
    "with a login screen requiring a 'Username' and 'Password'. ",
    "Please enter the following login details:- ",
    "",
    "Username: Administrator",
};
inline constexpr const char* kWelcomePassword = "Password: ";
inline constexpr const char* kWelcomeHelp = "Help is available at any time by pressing F1.";

inline constexpr const char* kAccessRequiredCaption = "Orlan Microsoft Access Runtime Required";
// What the form's picture says, as the terminal shows it.
inline constexpr const char* kAccessRequiredExplanation =
    "Orlan cannot start without Microsoft Access.\r\n\r\n"
    "Please install one of the Microsoft Access runtimes below (or a retail Microsoft Access 2010, 2013 or 2016) "
    "and start Orlan again:";
inline constexpr const char* kRuntime2010 = "Microsoft Access 2010 Runtime";
inline constexpr const char* kRuntime2010SP2 = "Microsoft Access 2010 SP2 Runtime";
inline constexpr const char* kRuntime2013 = "Microsoft Access 2013 Runtime";
inline constexpr const char* kRuntime2016 = "Microsoft Access 2016 Runtime";
inline constexpr const char* kSupportMailLabel = "Orlan Support";

inline constexpr const char* kConfigurationCaption = "Configuration In Progress";
inline constexpr const char* kConfigurationLabel = "Orlan configuration in progress, please wait...";
inline constexpr const char* kFirstTimeCaption = "First Time Use Configuration In Progress";
inline constexpr const char* kFirstTimeLabel = "Orlan first time use configuration in progress, please wait...";
inline constexpr const char* kFirstTimeHeading = "First Time Use Configuration Completed";
inline constexpr const char* kFirstTimeLines[] = {
    "The Orlan Application required configuration for first time use.",
    "",
    "The application startup will now be shutdown to complete the configuration.  ",
    "",
    "Please restart Orlan again to continue.",
};
inline constexpr const char* kReconfigurationCaption = "Re-Configuration In Progress";
inline constexpr const char* kReconfigurationLabel = "Orlan re-configuration in progress, please wait...";
inline constexpr const char* kReconfigurationHeading = "Re-Configuration Completed";
inline constexpr const char* kReconfigurationLines[] = {
    "The Orlan Application required re-configuration for security settings.",
    "",
    "The application startup will now be shutdown to complete the re-configuration.  ",
    "",
    "Please restart Orlan again to continue.",
};

inline constexpr const char* kInProgressCaption = "Startup In Progress";
inline constexpr const char* kInProgressLabel = "Orlan application startup in progress, please wait...";

// The maker's and Microsoft's addresses the forms open.
inline constexpr const char* kContactPage = "https://www.halvardsystems.example/contact";
inline constexpr const char* kSalesPage = "https://www.halvardsystems.example/orlansuite/pricing";
inline constexpr const char* kSupportPage = "https://www.halvardsystems.example/support";
inline constexpr const char* kSupportSitePage = "https://support.orlansuite.example/";
inline constexpr const char* kSupportMail = "mailto:support@halvardsystems.example";
inline constexpr const char* kDownload2010 = "https://www.microsoft.com/en-us/download/details.aspx?id=10910";
inline constexpr const char* kDownload2010SP2 = "https://www.microsoft.com/en-us/download/details.aspx?id=39606";
inline constexpr const char* kDownload2013 = "https://www.microsoft.com/en-us/download/details.aspx?id=39358";
inline constexpr const char* kDownload2016 = "https://www.microsoft.com/en-us/download/details.aspx?id=50040";

// The program's own command line (not the system's texts).
inline constexpr const char* kUsageLines[] = {
    "Usage: Bootrunner [/TSInstanceSystemID=NN] [/Bypass]",
    "Checks the Orlansuite installation, prepares the desktop database host and starts the front-end in it.",
    "  /TSInstanceSystemID=NN  the terminal-server instance to start (00 to 10)",
    "  /Bypass                 start even while the installation's start-up option is Disable",
    "  --help                  print this help and end",
    "  --version               print the program's version and end",
};
// Followed by the machine, user and classes hive files, each on a line.
inline constexpr const char* kUsageRegistryFiles = "The settings are read from these registry files "
                                                   "(ORLAN_REGISTRY_DIR names one folder for all three):";
inline constexpr const char* kUsageExitCodes[] = {
    "Exit codes: 0 the front-end was started or the user left at the welcome form, 1 the start stopped,",
    "2 the command line is wrong.",
};
inline constexpr const char* kUnknownOption = "Bootrunner: unknown option ";
inline constexpr const char* kUsageHint = "; Bootrunner --help lists the command line";
// A failure no step of the start caught, before what it says.
inline constexpr const char* kStartFailed = "Bootrunner: the start stopped: ";
inline constexpr const char* kFailureOfNoKnownKind = "a failure of no known kind";

}  // namespace Bootrunner::messages
