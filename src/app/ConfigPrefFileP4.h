#pragma once
// "File Options" page of the Configuration Preferences sheet: the default folders,
// changed through their Browse buttons only, and the scan file opened at start-up.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CConfigPrefFileP4 : public CPropertyPage {
 public:
  enum : int {
    IDD = 7123,
    IDC_BSDL_DIR = 1944,
    IDC_SCAN_DIR = 1945,
    IDC_SVF_DIR = 1946,
    IDC_NET_DIR = 1947,
    IDC_BROWSE_BSDL = 1948,
    IDC_BROWSE_SCAN = 1949,
    IDC_BROWSE_SVF = 1950,
    IDC_BROWSE_NET = 1951,
    IDC_FLASH_DIR = 1952,
    IDC_BROWSE_FLASH = 1953,
    IDC_STARTUP_FILE = 1954,
    IDC_BROWSE_STARTUP = 1955,
    IDC_USE_STARTUP_FILE = 2147,
    IDC_FOLDERS_GROUP = 1960,
    IDC_STARTUP_GROUP = 1961,
  };
  // The longest path the file dialog hands back.
  static constexpr size_t kMaxPath = 255;

  CConfigPrefFileP4() : CPropertyPage(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  // Takes the typed start-up file, then the page's OK.
  void OnOK() override;
  void OnBrowseBsdl() { BrowseFolder(IDC_BSDL_DIR); }
  void OnBrowseScan() { BrowseFolder(IDC_SCAN_DIR); }
  void OnBrowseSvf() { BrowseFolder(IDC_SVF_DIR); }
  void OnBrowseNet() { BrowseFolder(IDC_NET_DIR); }
  void OnBrowseFlash() { BrowseFolder(IDC_FLASH_DIR); }
  void OnBrowseStartupFile();
  void OnUseStartupFile();

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void BrowseFolder(int nEditId);
  std::string* FolderMember(int nEditId);

 public:
  std::string m_strDefaultBsdlDir;
  std::string m_strDefaultScanDir;
  std::string m_strDefaultSvfDir;
  std::string m_strDefaultNetDir;
  std::string m_strDefaultFlashDir;
  std::string m_strStartupScnFile;
  int m_bUseStartupScnFile = 0;
};

}  // namespace tavrin
