#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RepositoryPages.h"

namespace orlan::host {
namespace {

namespace fs = std::filesystem;

// A heading's anchor as the repository's web view makes it: lower case,
// punctuation dropped, blanks as hyphens.
std::string Anchor(const std::string& heading) {
    std::string anchor;
    for (const unsigned char c : heading) {
        if (std::isalnum(c) || c == '-' || c == '_') anchor += static_cast<char>(std::tolower(c));
        else if (c == ' ') anchor += '-';
    }
    return anchor;
}

std::set<std::string> Anchors(const fs::path& page) {
    std::set<std::string> anchors;
    std::istringstream lines(FileText(page));
    bool inCode = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) inCode = !inCode;
        if (inCode || line.empty() || line.front() != '#') continue;
        const std::size_t text = line.find_first_not_of('#');
        if (text != std::string::npos && line[text] == ' ') anchors.insert(Anchor(line.substr(text + 1)));
    }
    return anchors;
}

struct Link {
    fs::path page;
    std::string target;
};

// The links to files of the repository: every markdown link that is no URL.
std::vector<Link> LocalLinks(const fs::path& page) {
    static const std::regex link(R"(\]\(([^)\s]+)\))");
    const std::string text = FileText(page);
    std::vector<Link> links;
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
        const std::string target = (*it)[1].str();
        if (target.find("://") == std::string::npos && target.rfind("mailto:", 0) != 0) links.push_back({page, target});
    }
    return links;
}

TEST(Readme, StaysAPageANewcomerReadsInFiveMinutes) {
    const std::string text = FileText(kRepository / "README.md");
    ASSERT_FALSE(text.empty());
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 150);
}

TEST(Readme, EveryLinkOfTheReadmeAndTheDocsNamesAFileAndHeadingThatExist) {
    for (const fs::path& page : RepositoryPages()) {
        for (const Link& link : LocalLinks(page)) {
            const std::size_t hash = link.target.find('#');
            const std::string file = link.target.substr(0, hash);
            const fs::path target = file.empty() ? page : (page.parent_path() / file).lexically_normal();
            EXPECT_TRUE(fs::exists(target)) << page.filename() << " links to " << link.target;
            if (hash == std::string::npos || !fs::exists(target)) continue;
            EXPECT_EQ(Anchors(target).count(link.target.substr(hash + 1)), 1u)
                << page.filename() << " links to " << link.target << ", a heading the page does not have";
        }
    }
}

// The map names the code's folders and files in code spans, from the
// repository's root: each one of them is there.
TEST(Readme, EveryPathTheMapNamesExists) {
    static const std::regex span(R"(`([^`\s]+/[^`\s]*)`)");
    const std::string text = FileText(kRepository / "docs" / "map.md");
    std::set<std::string> named;
    for (std::sregex_iterator it(text.begin(), text.end(), span), end; it != end; ++it) named.insert((*it)[1].str());
    EXPECT_GT(named.size(), 40u) << "the map names the files of the rules";
    for (const std::string& path : named) EXPECT_TRUE(fs::exists(kRepository / path)) << "the map names " << path;
}

TEST(Readme, LinksEveryPageOfTheDocs) {
    std::set<fs::path> linked;
    for (const Link& link : LocalLinks(kRepository / "README.md"))
        linked.insert((kRepository / link.target.substr(0, link.target.find('#'))).lexically_normal());
    for (const fs::path& page : RepositoryPages()) {
        if (page.filename() == "README.md") continue;
        EXPECT_EQ(linked.count(page.lexically_normal()), 1u) << page.filename() << " is not linked from the README";
    }
}

// The call's words up to its closing parenthesis, from where its name begins.
std::vector<std::string> CallWords(const std::string& text, std::size_t from) {
    std::istringstream words(text.substr(from, text.find(')', from) - from));
    std::vector<std::string> list;
    for (std::string word; words >> word;) list.push_back(word);
    return list;
}

// Every fuzz target a CMakeLists.txt declares has its row in the fuzzing
// page's table, which names its corpus folders; and every row is a target.
TEST(Readme, TheFuzzingPageNamesEveryFuzzTargetAndItsCorpus) {
    static const std::string call = "orlan_add_fuzz_target(";
    std::map<std::string, std::vector<std::string>> corpora;
    for (auto it = fs::recursive_directory_iterator(kRepository); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.rfind("build", 0) == 0 || name.front() == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        if (name != "CMakeLists.txt") continue;
        const std::string text = FileText(it->path());
        const std::string area = it->path().parent_path().lexically_relative(kRepository).generic_string();
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            const std::vector<std::string> words = CallWords(text, at + call.size());
            ASSERT_FALSE(words.empty()) << it->path();
            std::vector<std::string>& folders = corpora[words.front()];
            bool inCorpus = false;
            for (const std::string& word : words) {
                if (word == "SOURCES" || word == "CORPUS" || word == "LINKS") inCorpus = word == "CORPUS";
                else if (inCorpus) folders.push_back(area + "/" + word);
            }
        }
    }
    EXPECT_GT(corpora.size(), 10u) << "the build declares the fuzz targets";

    static const std::regex row(R"(^\| `([^`]+)` \|.*$)");
    std::map<std::string, std::string> rows;
    std::istringstream lines(FileText(kRepository / "docs" / "fuzzing.md"));
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, row)) rows[match[1].str()] = line;
    for (const auto& [target, folders] : corpora) {
        const auto found = rows.find(target);
        ASSERT_NE(found, rows.end()) << "docs/fuzzing.md has no row for the fuzz target " << target;
        for (const std::string& folder : folders)
            EXPECT_NE(found->second.find("`" + folder + "`"), std::string::npos) << target << " reads " << folder;
    }
    for (const auto& [target, line] : rows) EXPECT_EQ(corpora.count(target), 1u) << "no fuzz target " << target;
}

// The benchmark programs, as the build declares them (orlan_add_bench in bench/*/CMakeLists.txt).
std::set<std::string> BenchmarkPrograms() {
    static const std::string call = "orlan_add_bench(";
    std::set<std::string> programs;
    for (const auto& entry : fs::directory_iterator(kRepository / "bench")) {
        const fs::path lists = entry.path() / "CMakeLists.txt";
        if (!entry.is_directory() || !fs::exists(lists)) continue;
        const std::string text = FileText(lists);
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
            const std::vector<std::string> words = CallWords(text, at + call.size());
            if (!words.empty()) programs.insert(words.front());
        }
    }
    return programs;
}

// The benchmarks page tells how to run each program under its own name; a
// name it gives `make bench BENCH=...` (or the README does) is a program's,
// with or without bench_, as make bench takes it; and it names nothing a
// clone does not hold.
TEST(Readme, TheBenchmarksPageNamesEveryProgramAndNoOther) {
    const std::set<std::string> programs = BenchmarkPrograms();
    EXPECT_GT(programs.size(), 20u) << "the build declares the benchmark programs";
    const std::string page = FileText(kRepository / "docs" / "benchmarks.md");
    for (const std::string& program : programs)
        EXPECT_NE(page.find("`" + program + "`"), std::string::npos) << "docs/benchmarks.md does not name " << program;

    static const std::regex named(R"(\bbench_[a-z_]+\b)");
    for (std::sregex_iterator it(page.begin(), page.end(), named), end; it != end; ++it)
        EXPECT_EQ(programs.count(it->str()), 1u) << "docs/benchmarks.md names " << it->str() << ", no program";

    static const std::regex chosen(R"(BENCH=("[^"]*"|[^\s`"]+))");
    for (const fs::path& text : {kRepository / "docs" / "benchmarks.md", kRepository / "README.md"}) {
        const std::string content = FileText(text);
        for (std::sregex_iterator it(content.begin(), content.end(), chosen), end; it != end; ++it) {
            std::string names = (*it)[1].str();
            names.erase(std::remove(names.begin(), names.end(), '"'), names.end());
            std::istringstream words(names);
            for (std::string name; words >> name;)
                EXPECT_TRUE(programs.count(name) == 1 || programs.count("bench_" + name) == 1)
                    << text.filename() << " gives make bench the name " << name << ", no program's";
        }
    }
    EXPECT_EQ(page.find("../"), std::string::npos) << "docs/benchmarks.md names a path outside the repository";
}

// CI builds every benchmark program and runs each once at its smallest
// size, so that neither a change that breaks `make bench` nor a result gone
// wrong lands unseen; the programs' full sizes are make bench's.
TEST(CiScript, RunsEveryBenchmarkOnceAtItsSmallestSize) {
    std::istringstream lines(FileText(kRepository / ".ci" / "run"));
    bool built = false, run = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        built = built || line.find("--target bench/all") != std::string::npos;
        run = run || line.find("scripts/run-bench --smallest build") != std::string::npos;
        EXPECT_EQ(line.find("make bench"), std::string::npos) << line;
    }
    EXPECT_TRUE(built) << ".ci/run builds no benchmark";
    EXPECT_TRUE(run) << ".ci/run runs no benchmark at its smallest size";
}

// CI compiles every source and header on its own, outside the batches of
// the builds, which hide a source that leans on another's includes.
TEST(CiScript, CompilesEverySourceOnItsOwn) {
    std::istringstream lines(FileText(kRepository / ".ci" / "run"));
    bool checked = false;
    for (std::string line; std::getline(lines, line);)
        checked = checked || (!line.empty() && line.front() != '#' && line.find("make check-sources") != std::string::npos);
    EXPECT_TRUE(checked) << ".ci/run does not compile each source on its own";
    EXPECT_NE(FileText(kRepository / "Makefile").find("scripts/check-sources"), std::string::npos)
        << "make check-sources does not run scripts/check-sources";
}

}  // namespace
}  // namespace orlan::host
