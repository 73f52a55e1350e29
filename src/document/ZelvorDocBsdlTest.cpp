// The batch test of a folder of BSDL files.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

constexpr const char* kBadBsdlLog = "BadBsdlFiles.log";

// The regular files of the folder by name, so that runs list them alike. The
// folder's own entries and subfolders are no BSDL files to count as bad.
std::vector<std::string> TestFileNames(const std::string& strFolder) {
  std::vector<std::string> astrNames;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(strFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ecType;
    if (it->is_regular_file(ecType)) astrNames.push_back(it->path().filename().string());
  }
  std::sort(astrNames.begin(), astrNames.end());
  return astrNames;
}

}  // namespace

void CZelvorDoc::TestBsdlDirectory() {
  // Tried at once, so that a log we may not write is known before the test; the
  // old log stays until the new one replaces it.
  if (const FileWriteResult result = CSafeFileWriter(kBadBsdlLog).Begin(); result != FileWriteResult::Written) {
    AfxMessageBox(WithWriteReason(std::string("There was an error creating file ") + kBadBsdlLog +
                                      ", files were not tested",
                                  result),
                  MB_ICONINFORMATION);
    return;
  }
  CTextWriter log(kBadBsdlLog);
  log.WriteLine("Tavrin Rev 9.4 Bad Bsdl Files Log " + CurrentAsctimeLine());
  log.WriteLine("");
  log.WriteLine("");

  const std::string strFolder = m_strWorkDir + "bsdl/aTestBsdls/";
  int nTested = 0;
  int nGood = 0;
  int nBad = 0;
  for (const std::string& strName : TestFileNames(strFolder)) {
    const std::string strPath = strFolder + strName;
    ++nTested;
    SetStatusPaneText(0, "Testing file # " + std::to_string(nTested) + ": " + strPath);
    auto pDevice = std::make_unique<CScanObj>(strPath, m_nZoom, m_strWorkDir, 0, "", "", 0, m_nPkgPinFileCount,
                                              m_nPkgTypeCount, m_nCustomPkgTypeCount, m_aPkgPinFile, m_astrPkgTypes,
                                              m_astrPkgTypeDims);
    if (pDevice->m_bValid) {
      ++nGood;
      SetStatusPaneText(0, "Good file: " + strPath);
    } else {
      log.WriteLine(strPath);
      ++nBad;
      SetStatusPaneText(0, "Error file: " + strPath);
    }
  }
  // Written before the summary, which sends the user to the file.
  log.Close();
  AfxMessageBox("You tested " + std::to_string(nTested) + " files.\n" + "There were " + std::to_string(nGood) +
                    " good files, \n" + "and " + std::to_string(nBad) + " bad files.\n" +
                    "\nLook at the file BadBsdlFiles.log to\n" + "see a list of the bad file names.",
                MB_ICONINFORMATION);
}

}  // namespace tavrin
