#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "../MailCommand.h"
#include "DemoSteps.h"
#include "PostDispatch/clsCDOSYS.h"
#include "orlan/data/Recordset.h"
#include "orlan/mail/SmtpSink.h"
#include "orlan/value/Conversions.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kSender = "Orlansuite demo <demo@orlan.example>";
constexpr const char* kRecipient = "Accounts <accounts@orlan.example>";
constexpr std::chrono::seconds kArrival{10};

// The story's summary, and what is attached.
std::string Summary(DemoContext& demo, const std::string& attachmentName) {
    return "The Orlansuite demo ran through the sample firm.\n\n" + SummaryText(demo) + "\nAttached: " +
           attachmentName + ", a project's plan the demo saved.\n";
}

// The first project's plan the demo saved, by name (a project's plan is named after its code).
std::filesystem::path DemoDocument(const DemoContext& demo) {
    std::vector<std::filesystem::path> plans;
    for (const auto& entry : std::filesystem::directory_iterator(demo.outputFolder.parent_path() / "plans"))
        if (entry.path().extension() == ".mpp" && entry.path().filename().string().rfind("P0", 0) == 0)
            plans.push_back(entry.path());
    if (plans.empty()) throw std::runtime_error("the demo saved no plan to attach to its summary");
    return *std::min_element(plans.begin(), plans.end());
}

}  // namespace

bool MailSummary(DemoContext& demo) {
    fmt::print("Mail\n");
    mail::SmtpSink sink;
    fmt::print("  mail sink listening on {}\n", sink.Server());
    const std::filesystem::path document = DemoDocument(demo);
    PostDispatch::clsCDOSYS cdosys;
    const std::string answer = cdosys.pSendMessageWithAttachment(
        sink.Server(), kSender, kRecipient, "", "", "Orlansuite demo summary", Summary(demo, document.filename().string()),
        PostDispatch::FileAttachmentList{Variant(document.string())});
    if (!answer.empty()) {
        fmt::print(stderr, "orlan: the demo's summary was not sent: {}\n", answer);
        return false;
    }
    if (!sink.WaitForMessages(1, kArrival)) {
        fmt::print(stderr, "orlan: the mail sink received no message within {} seconds\n", kArrival.count());
        return false;
    }
    fmt::print("  summary sent over SMTP; the sink received:\n");
    std::cout.flush();
    PrintReceivedMail(sink.Messages().front(), std::cout, "  ");
    std::cout.flush();
    return true;
}

}  // namespace orlan::host::demo
