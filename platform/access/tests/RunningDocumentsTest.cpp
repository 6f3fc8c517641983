/*
 * Checks both sides of a document's registration within one process. ServedDocument plays the
 * host, calling ServeOne from a thread of its own, while the test binds to the document as another
 * program would. The later tests cover a host without a form, a second host for the same document,
 * a socket file left behind and a folder open to other users.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "TestHostSupport.h"
#include "orlan/access/RunningDocuments.h"

namespace orlan::access {
namespace {
namespace fs = std::filesystem;

// A registration served by a thread of the test, as a host's loop serves it.
class ServedDocument {
public:
    // Registering happens before the thread starts, so a Bind made after construction finds the
    // document. The handlers run on the server thread inside ServeOne while the test reads the
    // counters, which is why those are atomic.
    explicit ServedDocument(const std::string& document, std::optional<std::string> firstForm = "frmLogon") {
        registration_ = DocumentRegistration::Register(
            document, {[this, firstForm] {
                           ++focusRequests;
                           return firstForm;
                       },
                       [this] { quit = true; }});
        // The short wait of 20 ms lets the loop look at its flags again soon, even when no request
        // comes.
        server_ = std::thread([this] {
            while (!quit && !stop_) registration_->ServeOne(20);
        });
    }
    // The thread uses registration_, so it has to be joined before the members are destroyed;
    // destroying a thread that is still joinable would also end the program.
    ~ServedDocument() {
        stop_ = true;
        server_.join();
    }
    std::atomic<int> focusRequests{0};
    std::atomic<bool> quit{false};

private:
    std::unique_ptr<DocumentRegistration> registration_;
    std::atomic<bool> stop_{false};
    std::thread server_;
};

// A socket file that nobody listens at any more.
void LeaveStaleSocket(const fs::path& path) {
    // Closing a bound Unix socket does not remove its file, and that is just what a killed host
    // leaves behind.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class RunningDocumentsTest : public ::testing::Test {
protected:
    testing::TestHostScope scope;
    std::string Document(const char* name) const { return (scope.Folder() / name).string(); }
};

TEST_F(RunningDocumentsTest, AProgramBindsByTheDocumentPathFocusesAndAsksToQuit) {
    ServedDocument served(Document("front end.accde"));
    EXPECT_EQ(HostApplication::Bind(Document("other.accde")), nullptr);

    // The same document however its path is spelt.
    const auto app = HostApplication::Bind(scope.Folder().string() + "//./front end.accde");
    ASSERT_NE(app, nullptr);
    // The host is a thread of this test, so the process id it answers with is the test's own.
    EXPECT_EQ(app->ProcessId(), ::getpid());
    EXPECT_EQ(app->Document(), NormalisedDocumentPath(Document("front end.accde")));
    EXPECT_EQ(app->FocusFirstForm(), "frmLogon");
    EXPECT_EQ(served.focusRequests, 1);
    EXPECT_TRUE(app->Quit());
    // The host answers before it acts on the request.
    for (int wait = 0; wait < 200 && !served.quit; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(served.quit);
}

TEST_F(RunningDocumentsTest, AHostWithoutAnOpenFormAnswersNoForm) {
    ServedDocument served(Document("app.accde"), std::nullopt);
    const auto app = HostApplication::Bind(Document("app.accde"));
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->FocusFirstForm(), std::nullopt);
}

TEST_F(RunningDocumentsTest, ARegistrationOutlivesNoHostAndBlocksNoSuccessor) {
    const std::string document = Document("app.accde");
    {
        ServedDocument first(document);
        // While the first host answers, a second registration of the same document is refused,
        // even from within the same process.
        EXPECT_THROW(DocumentRegistration::Register(document, {}), std::runtime_error);
    }
    EXPECT_EQ(HostApplication::Bind(document), nullptr);  // gone with its host

    // A socket left by a host that was killed: nobody answers there, and
    // the next host takes the place over.
    fs::path socketPath;
    {
        // This registration serves only to learn the socket's path. It takes its file along at the
        // end of the block; otherwise the bind in LeaveStaleSocket would fail because the path
        // exists.
        auto registration = DocumentRegistration::Register(document, {});
        // Taking the first entry works because this is the only registration in the scope's folder
        // at this point.
        socketPath = fs::directory_iterator(RunningDocumentsFolder())->path();
    }
    LeaveStaleSocket(socketPath);
    ASSERT_TRUE(fs::exists(socketPath));
    EXPECT_EQ(HostApplication::Bind(document), nullptr);
    ServedDocument next(document);
    // Binding succeeds again, so the new host has replaced the dead socket instead of failing on
    // it.
    EXPECT_NE(HostApplication::Bind(document), nullptr);
}

TEST_F(RunningDocumentsTest, TheFolderMustBeThisUsersAlone) {
    fs::create_directories(RunningDocumentsFolder());
    // The folder already exists with access for everyone when Register sees it, and Register must
    // refuse it instead of using it as it is.
    fs::permissions(RunningDocumentsFolder(), fs::perms::all);
    EXPECT_THROW(DocumentRegistration::Register(Document("app.accde"), {}), std::runtime_error);
}

}  // namespace
}  // namespace orlan::access
