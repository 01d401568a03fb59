// The engine's modules include each other only as docs/ARCHITECTURE.md draws them: every include of
// another module is an edge of the map there, and every edge of the map is used by some include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The umbrella header compiles on its own, as a game's first include.
#include <qv/Engine.h>

#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {

using ModuleGraph = std::map<std::string, std::set<std::string>>;

const std::string mapHeading = "## The engine's modules";

fs::path engineRoot() {
    return fs::path(qvtest::sourceDir()) / "engine" / "qv";
}

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first fenced block after the heading: one line per module, "name -> below below ...".
ModuleGraph documentedGraph() {
    const std::vector<std::string> lines =
        linesOf(fs::path(qvtest::sourceDir()) / "docs" / "ARCHITECTURE.md");
    ModuleGraph graph;
    size_t i = 0;
    while (i < lines.size() && lines[i] != mapHeading) {
        ++i;
    }
    while (i < lines.size() && lines[i].rfind("```", 0) != 0) {
        ++i;
    }
    const std::regex edgeLine(R"(^\s*([a-z]+)\s*->(.*)$)");
    for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) {
        std::smatch match;
        if (!std::regex_match(lines[i], match, edgeLine)) {
            ADD_FAILURE() << "not an edge line of the module map: \"" << lines[i] << "\"";
            continue;
        }
        std::set<std::string>& below = graph[match[1]];
        std::istringstream targets(match[2]);
        for (std::string target; targets >> target;) {
            below.insert(target);
        }
    }
    return graph;
}

struct Include {
    std::string from;   // module of the including file
    std::string to;     // module of the included header
    std::string header; // as written: "qv/world/Object.h"
    std::string where;  // "world/Object.cpp:3"
};

// Every engine include of every file under engine/qv, with the module it lies in ("" for the
// umbrella header at the top).
std::vector<Include> engineIncludes() {
    const std::regex engineInclude(R"(^\s*#\s*include\s*<(qv/([a-z]+)/[A-Za-z0-9_]+\.h)>)");
    std::vector<Include> includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engineRoot())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), engineRoot());
        const std::string module = relative.has_parent_path() ? relative.begin()->string() : "";
        const std::vector<std::string> lines = linesOf(entry.path());
        for (size_t n = 0; n < lines.size(); ++n) {
            std::smatch match;
            if (std::regex_search(lines[n], match, engineInclude)) {
                includes.push_back(
                    {module, match[2], match[1], relative.string() + ":" + std::to_string(n + 1)});
            }
        }
    }
    return includes;
}

std::set<std::string> moduleFolders() {
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(engineRoot())) {
        if (entry.is_directory()) {
            folders.insert(entry.path().filename().string());
        }
    }
    return folders;
}

TEST(ModuleGraphTest, TheMapNamesEveryModuleFolderAndOnlyThose) {
    std::set<std::string> mapped;
    for (const auto& [module, below] : documentedGraph()) {
        mapped.insert(module);
        for (const std::string& target : below) {
            EXPECT_EQ(moduleFolders().count(target), 1u) << module << " -> " << target << ": no such module";
        }
    }
    EXPECT_EQ(mapped, moduleFolders());
}

TEST(ModuleGraphTest, EveryIncludeOfAnotherModuleIsAnEdgeOfTheMap) {
    const ModuleGraph graph = documentedGraph();
    for (const Include& include : engineIncludes()) {
        if (include.from.empty() || include.from == include.to) {
            continue;
        }
        const auto found = graph.find(include.from);
        const bool allowed = found != graph.end() && found->second.count(include.to) == 1;
        EXPECT_TRUE(allowed) << include.where << " includes <" << include.header << ">, but the map has no "
                             << include.from << " -> " << include.to;
    }
}

TEST(ModuleGraphTest, EveryEdgeOfTheMapIsUsedByAnInclude) {
    std::set<std::pair<std::string, std::string>> used;
    for (const Include& include : engineIncludes()) {
        used.insert({include.from, include.to});
    }
    for (const auto& [module, below] : documentedGraph()) {
        for (const std::string& target : below) {
            EXPECT_EQ(used.count({module, target}), 1u)
                << "no include of " << module << " uses " << module << " -> " << target;
        }
    }
}

// Nothing of the game reaches the engine: the game's headers are included in quotes, the engine's
// by their module's path.
TEST(ModuleGraphTest, TheEngineIncludesNoFileInQuotes) {
    const std::regex quotedInclude(R"(^\s*#\s*include\s*")");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engineRoot())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::vector<std::string> lines = linesOf(entry.path());
        for (size_t n = 0; n < lines.size(); ++n) {
            EXPECT_FALSE(std::regex_search(lines[n], quotedInclude))
                << fs::relative(entry.path(), engineRoot()).string() << ":" << n + 1 << ": " << lines[n];
        }
    }
}

// <qv/Engine.h> gives a game everything: every header of every module, and nothing that is not one.
TEST(ModuleGraphTest, TheUmbrellaHeaderIncludesEveryHeader) {
    std::set<std::string> headers;
    for (const std::string& module : moduleFolders()) {
        for (const fs::directory_entry& entry : fs::directory_iterator(engineRoot() / module)) {
            if (entry.path().extension() == ".h") {
                headers.insert("qv/" + module + "/" + entry.path().filename().string());
            }
        }
    }
    std::set<std::string> umbrella;
    for (const Include& include : engineIncludes()) {
        if (include.from.empty()) {
            umbrella.insert(include.header);
        }
    }
    EXPECT_EQ(umbrella, headers);
}

} // namespace
