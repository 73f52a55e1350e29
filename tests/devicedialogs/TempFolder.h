#pragma once
// A fresh folder under the system's temporary folder for one test, removed after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/TextFile.h"

namespace tavrin::test {

class CTempFolder {
 public:
  CTempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("tavrin_" + std::string(info ? info->name() : "test") + "_" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    std::filesystem::create_directories(m_path, ec);
  }
  ~CTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  // With a trailing separator, as work folders are kept.
  std::string Path() const { return m_path.string() + "/"; }

  // The custom package folder with its three index files holding only their
  // header, as the program ships them; the package builders add to them.
  void MakeCustomPackageIndex() const {
    const std::string custom = Path() + "PinFiles/CustomPackages/";
    std::error_code ec;
    std::filesystem::create_directories(custom, ec);
    for (const char* file : {"PkgsPinFiles.pkg", "PkgTypes.pkg", "PkgTypesDims.pkg"})
      EXPECT_TRUE(WriteWholeFile(custom + file, "//Custom Package Types Info\r\n")) << custom + file;
  }

  static std::string Read(const std::string& path) {
    std::string text;
    ReadWholeFile(path, text, 16u << 20);
    return text;
  }

 private:
  std::filesystem::path m_path;
};

}  // namespace tavrin::test
