#pragma once
// "Net Names", the page of the device property sheet that gives the device's pins
// their net names from a plain or .ucf file, lists what the file disagreed with,
// saves those lines or the pins' net names, and clears every net name. It writes
// straight into the device's pin records, so a cancelled sheet keeps the change.
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CLineReader;
class CNetNamesFile;
class CScanPin;

class CDeviceLoadNetNamesP8 : public CPropertyPage {
 public:
  enum : int {
    IDD = 253,
    IDC_DISCREPANCY_LIST = 1762,
    IDC_LOAD_NET_NAMES = 1763,
    IDC_SAVE_DISCREPANCIES = 1764,
    IDC_SAVE_NET_NAMES = 1769,
    IDC_CLEAR_NET_NAMES = 1770,
  };

  CDeviceLoadNetNamesP8();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnDestroy() override;

  void OnLoadNetNames();
  void OnSaveDiscrepancies();
  void OnSaveNetNames();
  void OnClearAllNetNames();

  // False when the user cancelled; the path is then empty.
  bool PromptOpenFile();
  bool PromptSaveFile(const std::string& strTitle);
  void ReadPinNetList(CLineReader& reader);
  bool ReadUcfStatements(CLineReader& reader);
  void ParseUcfStatements();
  void ApplyNetName(const std::string& strPinNumber, const std::string& strNetName);
  void ShowDiscrepancies();

 protected:
  const MessageMap& GetMessageMap() const override;
  // No command reaches this page's help.
  void OnHelp() override {}

 private:
  // The "Duplicate Net Name" question; its answer, empty when it was closed.
  std::string AskReplace(const std::string& strPinNumber, const std::string& strOld, const std::string& strNew);
  void TakeFolderOf(const std::string& strPath);
  // Runs one step of the file unit on the page's pins, discrepancies, Yes to All
  // and statements, and takes them back.
  void RunFileStep(const std::function<void(CNetNamesFile&)>& step);

 public:
  std::vector<CScanPin*> m_apPins;  // the device's own records
  int m_nPins = 0;
  std::string m_strLoadFile;
  std::string m_strSaveFile;
  int m_bFileLoaded = 0;
  std::string m_strNetNameFolder;
  std::string m_strDiscrepancies;  // each line ended by '\n'
  int m_bNetNamesLoaded = 0;
  int m_bYesToAll = 0;
  std::vector<std::string> m_astrUcfStatements;
  int m_nUcfStatements = 0;
  // Clear All Net Names ran: the bound objects must lose their names too.
  int m_bNetNamesCleared = 0;
};

}  // namespace tavrin
