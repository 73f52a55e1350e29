#pragma once
// Adds a thumbwheel or changes one: its type, label, initial value, invert
// setting, and for each bit (or segment) the device, pin and cell it drives.
// Each row has its own pin table and a drop-down list of the pin's cells. The
// opener hands in the devices and reads the seven records after OK; the dialog
// never changes a device, a pin or a thumbwheel.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "objects/ThumbWheelBit.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanDIPswitch;
class CScanObj;
class CScanPin;
class CScanThumbWheel;
class CScanToggle;

class CDlgAddThumbWheel : public CDialog {
 public:
  enum : int {
    IDD = 162,
    IDC_LABEL = 1222,
    IDC_HEX = 1254,
    IDC_DEC = 1255,
    IDC_7SEG = 1256,
    IDC_VALUE = 1266,
    IDC_VALUE_SPIN = 1259,
    IDC_INVERT = 1410,
  };
  static constexpr int kRows = 7;
  // Rows 0 to 3 carry the bits of HEX and DEC; the seven-segment type adds 4 to 6.
  static constexpr int kBitRows = 4;
  struct RowControls {
    int nDut;
    int nPin;
    int nCell;
  };
  // Record k's controls, rows from the top.
  static constexpr std::array<RowControls, kRows> kRowControls{{
      {1225, 1226, 1227},
      {1230, 1231, 1232},
      {1238, 1239, 1240},
      {1242, 1243, 1244},
      {1246, 1247, 1248},
      {1250, 1251, 1252},
      {1234, 1235, 1236},
  }};
  // The labels of the rows, one set shown per type. The template gives them no
  // ids of their own; these let the handlers show and hide them.
  static constexpr int IDC_BIT_LABEL0 = 0xE100;
  static constexpr int IDC_SEGMENT_LABEL0 = 0xE110;
  static constexpr const char* kNamePrefix = "TW_";
  static constexpr const char* kDuplicateCell = "Each pin & cell may only be used one time in a ThumbWheel Switch.";

  CDlgAddThumbWheel();

  // The opener's preparation: every device that is not a BYPASS_DEVICE joins the
  // DUT lists in chain order, and each row's pin table gets room for the
  // largest pin count of the chain, bypass devices included.
  void OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Rows the type uses: four, or seven for the seven-segment type.
  int UsedRows() const { return m_nType == 2 ? kRows : kBitRows; }
  // The DUT list of a row; bStored selects the record's device (found by its
  // key), else the empty entry.
  void FillDutList(int nRow, bool bStored);
  void FillDutLists();
  // The row's pin table: the device's pins that have a cell, in natural order.
  void CollectPins(int nRow, CScanObj& device);
  // Lists the row's pins and selects the last one numbered strNumber, else
  // entry 0.
  void FillPinList(int nRow, const std::string& strNumber);
  // The cells of the pin; nStoredKind -1 selects OUTPUT when offered, else the
  // first entry; a stored kind selects its entry, none when the pin lacks it.
  void FillCellList(int nRow, const CScanPin& pin, int nStoredKind);
  void ShowStoredBits();
  // Labels "Bit 3:" to "Bit 0:" with rows 4 to 6 disabled and empty, or "A:" to
  // "G:" with every row enabled.
  void ShowBitRows();
  void ShowSegmentRows();
  void OnSelchangeDut(int nRow);
  void OnSelchangePin(int nRow);
  void OnHex() { SetType(0); }
  void OnDec() { SetType(1); }
  void On7Seg() { SetType(2); }
  void OnInvert() { m_bInvert = !m_bInvert; }
  void OnValueSpin() { ShowValue(); }
  // Each row's choice into its record; the empty DUT entry unbinds the record.
  void TakeRows();
  // 0 when two used records drive one cell (same device, pin and cell kind).
  int CheckBitsUnique() const;

  // Another switch driving the cell record n names, or nullptr; nothing is
  // found for an unbound record. The thumbwheel named m_strName does not count.
  // strCellText gets "Input Cell", "Output Cell" or "Tristate Cell" for a find.
  const CScanThumbWheel* FindThumbWheelOnPin(int n, std::string& strCellText) const;
  const CScanToggle* FindToggleOnPin(int n, std::string& strCellText, int& bMomentary) const;
  const CScanDIPswitch* FindDipSwitchOnPin(int n, std::string& strCellText) const;

  // "0" followed by the value's lower-case hexadecimal digits.
  static std::string ValueText(int nValue);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void SetType(int nType);
  // The spin's range for the type, its position 0.
  void ResetValue();
  void ShowValue();
  void EnableRow(int nRow, bool bEnable);
  void ClearRow(int nRow);
  // The device DUT entry nEntry (from 1) stands for, or nullptr.
  CScanObj* DeviceOfEntry(int nEntry) const;

 public:
  std::vector<CScanObj*> m_listDevices;  // not owned
  // Copies of the document's switch lists, handed in by the opener; not owned.
  std::vector<const CScanThumbWheel*> m_listThumbWheels;
  std::vector<const CScanToggle*> m_listToggles;
  std::vector<const CScanDIPswitch*> m_listDipSwitches;
  int m_bModify = 0;
  // Each row's pin table, sized by OfferDevices; the pins are the device's.
  std::array<std::vector<CScanPin*>, kRows> m_aapRowPins;
  std::array<int, kRows> m_anRowPins{};
  int m_nType = 0;  // 0 HEX, 1 DEC, 2 7SEG
  int m_nValue = 0;
  int m_nThumbWheelCount = 0;
  std::array<CThumbWheelBit, kRows> m_aBits;
  std::string m_strName;
  int m_bInvert = 0;
  std::string m_strLabel;
};

}  // namespace tavrin
