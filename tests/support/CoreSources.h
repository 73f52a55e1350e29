#pragma once
// The core's sources that lay out a kind of control, so that a walk over dialogs
// fails when a new one is left out of it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::test {

// The .cpp files under src/, the platform layer aside, whose text holds `needle`.
inline std::vector<std::filesystem::path> CoreSourcesHolding(std::string_view needle) {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  const fs::path src = fs::path(TEST_DATA_DIR).parent_path() / "src";
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(src)) {
    if (file.path().extension() != ".cpp" || file.path().parent_path().filename() == "platform") continue;
    std::ifstream in(file.path());
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().find(needle) != std::string::npos) found.push_back(file.path());
  }
  return found;
}

}  // namespace tavrin::test
