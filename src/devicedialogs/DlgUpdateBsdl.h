#pragma once
// Update/Replace BSDL: reads another BSDL file into a new device for one device
// of the chain, lists in what the two differ and hands the new device back with
// the user's choice of matching pins by number or by name. The opener sets the
// old device (not owned) and the tables; the dialog owns each new device it
// builds, and the one held when it ends goes to the opener, which takes it out
// of m_pNewDevice on OK. The dialog changes neither the document nor the old
// device.
#include <memory>
#include <string>
#include <vector>

#include "device/PackageEntry.h"
#include "document/JedecMfrEntry.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;

class CDlgUpdateBsdl : public CDialog {
 public:
  enum : int {
    IDD = 7106,
    IDC_SAVE_DISCREPANCIES = 1868,
    IDC_DISCREPANCY_LIST = 1869,
    IDC_BY_PIN_NUMBER = 1870,
    IDC_BY_PIN_NAME = 1871,
    IDC_SELECT_NEW_BSDL = 1873,
    IDC_OLD_BSDL = 1874,
    IDC_NEW_BSDL = 1875,
    IDC_COMPARE = 1876,
  };
  enum : int { kRebindByNumber = 0, kRebindByName = 1 };
  // Missing pins are listed this many keys to a line.
  static constexpr int kKeysPerLine = 15;

  CDlgUpdateBsdl();
  ~CDlgUpdateBsdl() override;

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;

  void OnSelectNewBsdl();
  void OnByPinNumber();
  void OnByPinName();
  void OnCompare();
  void OnSaveDiscrepancies();
  // Compares the old device with the held new one, fills the discrepancy
  // lines and shows them. After the files' differences come the old device's
  // mode, EXTEST drive policy and integrity test where the new device, which
  // takes none of them over, differs.
  void CompareBsdlDevices();

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void MatchManufacturers(CScanObj& device) const;
  void SetRebindOption(int nOption);

 public:
  std::vector<std::string> m_astrDiscrepancies;
  int m_nDiscrepancies = 0;
  std::string m_strDiscrepancyFile;
  std::unique_ptr<CScanObj> m_pNewDevice;
  CScanObj* m_pOldDevice = nullptr;
  int m_nRebindOption = kRebindByNumber;
  std::string m_strBsdlPath;
  int m_nZoom = 2;
  std::string m_strProgramDir;
  std::string m_strBsdlDir;
  int m_nPkgPinFileCount = 0;
  int m_nPkgTypeCount = 0;
  int m_nCustomPkgCount = 0;
  std::vector<CPackageEntry> m_aPkgPinFile;
  std::vector<std::string> m_astrPkgTypes;
  std::vector<std::string> m_astrPkgTypeDims;
  std::vector<CJedecMfrEntry> m_aJedecMfr;
  int m_nJedecMfr = 0;
  int m_bNewDeviceHeld = 0;
};

}  // namespace tavrin
