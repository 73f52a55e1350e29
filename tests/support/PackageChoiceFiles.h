#pragma once
// BSDL files whose package the user is asked for when a device is built from
// them: one naming a package no table knows, one with two pin maps, and a
// bypass device. The first two are made from the shipped TVX44 file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/TextFile.h"

namespace tavrin::test {

// What a device ends with when its package choice is cancelled: an empty
// package has no drawing.
inline const std::string kNoPackageDrawingLine =
    "Scan does not have a pin file for Package Type: .   Contact vendor for Help.\n";

// The ways out of Select Package Type without a choice: its Cancel button, and
// Esc or the close box, which the window passes on as Cancel.
struct NoPackageChoice {
  const char* szName;
  void (*fnLeave)(CDialog&);
};
inline const NoPackageChoice kNoPackageChoices[] = {
    {"Cancel", [](CDialog& d) { d.UserClick(IDCANCEL); }},
    {"Esc", [](CDialog& d) { d.Notify(IDCANCEL, BN_CLICKED); }},
};

struct PackageChoiceFile {
  const char* szName;
  std::string strPath;
};

namespace package_choice_files {
inline std::string ReplacedAll(std::string strText, const std::string& strOld, const std::string& strNew) {
  for (std::size_t n = strText.find(strOld); n != std::string::npos; n = strText.find(strOld, n + strNew.size()))
    strText.replace(n, strOld.size(), strNew);
  return strText;
}
}  // namespace package_choice_files

// strDataDir is the shipped data folder and strFolder the test's own; both end
// with a separator.
inline std::vector<PackageChoiceFile> WritePackageChoiceFiles(const std::string& strDataDir,
                                                              const std::string& strFolder) {
  using package_choice_files::ReplacedAll;
  std::string strText;
  EXPECT_TRUE(ReadWholeFile(strDataDir + "bsdl/TVX44.bsd", strText, 1u << 20));
  const std::string strUnknown = strFolder + "UNK2.bsd";
  EXPECT_TRUE(WriteWholeFile(strUnknown, ReplacedAll(ReplacedAll(strText, "PLCC44", "ZZPKG44"), "TVX44", "UNKX44")));

  // The same pin map a second time, under another package's name.
  const std::size_t nMap = strText.find("   constant PLCC44");
  const std::size_t nNext = nMap == std::string::npos ? nMap : strText.find('\n', strText.find(';', nMap));
  if (nNext == std::string::npos) {
    ADD_FAILURE() << "TVX44.bsd has no PLCC44 pin map";
    return {};
  }
  const std::string strMap = strText.substr(nMap, nNext + 1 - nMap);
  const std::string strTwo = strFolder + "TWOPKG.bsd";
  EXPECT_TRUE(WriteWholeFile(strTwo, strText.substr(0, nMap) + ReplacedAll(strMap, "PLCC44", "PC44") +
                                         strText.substr(nMap)));

  return {{"a package of no table", strUnknown},
          {"two pin maps", strTwo},
          {"a bypass device", strDataDir + "bsdl/TVBYP5.bsd"}};
}

}  // namespace tavrin::test
