// The layer map of README.md against the #include lines of src/: every
// include is allowed by the map, and every line of the map is used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Map = std::map<std::string, std::set<std::string>>;

// The folder that must hold README.md and src/; without the variable it is the directory the test
// is started from.
const fs::path kSource = std::getenv("ZUPO_SOURCE_DIR") ? std::getenv("ZUPO_SOURCE_DIR") : ".";

// The folder a path of src/ belongs to: its first part, two under platform/.
std::string FolderOf(const std::string& path) {
  const std::size_t first = path.find('/');
  // "platform/core/gdi/paint.h" gives "platform/core", "listwnd/draw_line.h" gives "listwnd". A
  // path without a slash comes back whole, as substr then runs to the end.
  const std::size_t cut = path.compare(0, first, "platform") == 0 ? path.find('/', first + 1) : first;
  return path.substr(0, cut);
}

// "name -> a, b (why)" lines of the first code block under "## Layout".
Map ReadMap() {
  std::ifstream readme(kSource / "README.md");
  std::string line;
  // The loops share one stream, each going on where the last stopped. A missing file, heading or
  // code block leaves the map empty, which the test's size check reports.
  while (std::getline(readme, line) && line != "## Layout") {}
  while (std::getline(readme, line) && line != "```") {}
  Map map;
  while (std::getline(readme, line) && line != "```") {
    const std::size_t arrow = line.find("->");
    if (arrow == std::string::npos) continue;
    std::set<std::string>& targets = map[line.substr(0, line.find(' '))];
    // Without a "(" the count is huge and substr stops at the end of the line. "a -> b, c (why)"
    // leaves " b, c ", read as "b" and "c".
    std::istringstream list(line.substr(arrow + 2, line.find('(') - arrow - 2));
    for (std::string target; std::getline(list >> std::ws, target, ',');) targets.insert(target.substr(0, target.find(' ')));
  }
  return map;
}

TEST(IncludeMapTest, EveryIncludeOfSrcIsAllowedAndEveryLineOfTheMapIsUsed) {
  const Map map = ReadMap();
  ASSERT_GE(map.size(), 10u) << "no layer map under ## Layout in README.md";
  // Each allowed include strikes its target from this copy, so what remains was never used.
  Map unused = map;
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
    const std::string ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), kSource / "src").generic_string();
    const std::string folder = FolderOf(file);
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
      // A quoted name without a slash tells no folder, so the map has nothing to say about it.
      if (!std::regex_search(line, match, include) || match[1].str().find('/') == std::string::npos) continue;
      const std::string header = match[1], target = FolderOf(header);
      if (header.find("/internal/") != std::string::npos) {
        EXPECT_EQ(folder.rfind("platform/", 0), 0u) << file << " includes the layer's internal " << header;
      }
      if (target == folder) continue;
      // A line of the map may name a single file as well as a folder. When both allow the include,
      // only the file's line is marked as used.
      const bool byFile = map.contains(file) && map.at(file).contains(target);
      const bool byFolder = map.contains(folder) && map.at(folder).contains(target);
      EXPECT_TRUE(byFile || byFolder) << file << " includes " << header << ": the map lets " << folder
                                      << " include only its own line's folders";
      unused[byFile ? file : folder].erase(target);
    }
  }
  for (const auto& [name, targets] : unused) {
    for (const auto& target : targets) ADD_FAILURE() << "README.md: no include of " << name << " uses " << target;
  }
}

}  // namespace
