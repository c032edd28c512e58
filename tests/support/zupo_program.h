// For tests that run the built zupo program: where it is, and reading back a
// file it wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string ZupoProgram() { return std::string(std::getenv("ZUPO_BINARY_DIR")) + "/src/app/zupo"; }

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
