// A host that plays the front-end in tests. It writes down what it was
// started with (one "word value" line each, to ORLAN_TEST_HOST_RECORD),
// registers the document after ORLAN_TEST_HOST_DELAY_MS, or never with
// ORLAN_TEST_HOST_NEVER_ANSWERS=1, then answers requests until it is asked
// to quit or its lifetime (ORLAN_TEST_HOST_LIFETIME_MS) is over.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "orlan/access/HostCommandLine.h"
#include "orlan/access/RunningDocuments.h"

namespace {

std::string Environment(const char* name, const std::string& fallback = {}) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

void Note(const std::string& line) {
    const std::string file = Environment("ORLAN_TEST_HOST_RECORD");
    if (file.empty()) return;
    std::ofstream(file, std::ios::app) << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(std::stol(Environment("ORLAN_TEST_HOST_LIFETIME_MS", "30000")));

    Note("pid " + std::to_string(::getpid()));
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Note(std::string("arg ") + argv[0]);
    for (const std::string& argument : arguments) Note("arg " + argument);
    const char* password = std::getenv(orlan::access::kPasswordVariable);
    const orlan::access::HostArguments parsed = orlan::access::ParseHostArguments(
        arguments, password ? std::optional<std::string>(password) : std::nullopt);
    if (parsed.password) Note("password " + *parsed.password);
    Note("document " + parsed.document);

    if (Environment("ORLAN_TEST_HOST_NEVER_ANSWERS") == "1") {
        std::this_thread::sleep_until(until);
        return 3;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(Environment("ORLAN_TEST_HOST_DELAY_MS", "0"))));

    bool quit = false;
    const std::string firstForm = Environment("ORLAN_TEST_HOST_FIRST_FORM", "frmLogon");
    std::unique_ptr<orlan::access::DocumentRegistration> registration;
    try {
        registration = orlan::access::DocumentRegistration::Register(
        parsed.document, {[&] {
                              Note("focus " + firstForm);
                              return std::optional<std::string>(firstForm);
                          },
                          [&] {
                              Note("quit");
                              quit = true;
                          }});
    } catch (const std::exception& e) {
        Note(std::string("error ") + e.what());
        return 5;
    }
    Note("registered");
    while (!quit && Clock::now() < until) registration->ServeOne(100);
    return quit ? 0 : 4;
}
