#pragma once
// Edits every LED, latching LED, toggle and momentary switch of the picture at
// once, one row each. The rows are added, changed, deleted, undone and sorted
// here; OK checks the placement settings and places the rows added here in
// columns. The opener then rebuilds its LEDs and switches from the rows.
#include <memory>
#include <string>
#include <vector>

#include "objects/ScanBulkAdd.h"
#include "platform/Dialog.h"

namespace tavrin {

class CScanLED;
class CScanObj;
class CScanPin;
class CScanToggle;

class CDlgAddLEDsAndSwitches : public CDialog {
 public:
  enum : int {
    IDD = 249,
    IDC_ROWS = 1684,
    IDC_DUT = 1691,
    IDC_PIN = 1692,
    IDC_TYPE = 1693,
    IDC_CELL = 1695,
    IDC_LABEL = 1696,
    IDC_NET_NAME = 1699,
    IDC_COLORS = 1702,
    IDC_ADD = 1703,
    IDC_CHANGE = 1704,
    IDC_UNDO = 1705,
    IDC_INVERT = 1708,
    IDC_DELETE = 1709,
    IDC_AUTO_TOGGLE = 1744,
    IDC_PER_COLUMN = 1862,
    IDC_VERT_SPACING = 1863,
    IDC_HORIZ_SPACING = 1864,
    IDC_PLACEMENT = 1865,
  };
  static constexpr int kColumns = 9;
  static constexpr const char* kNoType = "You must select an LED/Switch Type";
  static constexpr const char* kAddFailed =
      "The following selected lines could not be added because of invalid fields:\n";
  static constexpr const char* kChangeFailed =
      "The following selected lines could not be changed because of invalid fields:\n";

  CDlgAddLEDsAndSwitches();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnSelchangeDut();
  void OnSelchangePin();
  void OnRowsChanged();
  void OnAdd();
  void OnChange();
  void OnDelete();
  // The row list hands its keys here; Delete deletes the selected rows.
  void OnKeyDownRows();
  void OnUndo();
  void OnColumnClick();
  void OnInvert() { m_bInvert = !m_bInvert; }
  void OnAutoToggle() { m_bAutoToggle = !m_bAutoToggle; }

  // The texts a row shows in column nColumn.
  static std::string ColumnText(const CScanBulkAdd& row, int nColumn);
  static std::string ColorName(int nColor);

  // The editor's values, as shown or as read back.
  struct EditorValues {
    std::string strDut, strPin, strCell, strType;
    int nColor = 2;
    std::string strLabel, strNetName;
    int bInvert = 0, bAutoToggle = 0;
  };

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  CScanObj* DeviceByKey(const std::string& strKey) const;
  CScanObj* DeviceOfDutEntry(int nEntry) const;
  static const CScanPin* CellPin(const CScanObj& device, const std::string& strNumber);
  static bool PinHasCell(const CScanPin& pin, const std::string& strCell);
  void RowFromObject(CScanBulkAdd& row, const std::string& strDevice, const std::string& strType);
  // Device key, pin name, cells and kind from the device and the row's pin and cell text.
  static void LookUpBinding(CScanBulkAdd& row, const CScanObj& device);
  static void MakeUndefined(CScanBulkAdd& row);
  void ShareNetName(const CScanBulkAdd& row);
  void NameAndAppend(std::unique_ptr<CScanBulkAdd> row);
  void InsertListItem(int nIndex, const CScanBulkAdd& row);
  void RefillList();
  void ShowSortedOrAppended();
  void SortRows(int nColumn);
  std::vector<int> SelectedRows();
  void DeselectAll();
  void TakeUndoCopy();
  void DropUndoCopy();
  // The net name edit cleaned as the net-name rule takes it; false (after the
  // message) when a blank or tab stands inside it. Unused, it is left alone.
  bool AcceptNetName(bool bUsed);
  void FillPinList(CScanObj* pDevice, const std::string& strPin);
  void FillCellList(const CScanPin* pPin, const std::string& strCell);
  void ShowPinNetName();
  EditorValues ReadEditor();
  void ShowEditor(const EditorValues& values);
  void RecordShown() { m_shown = ReadEditor(); }
  std::unique_ptr<CScanBulkAdd> RowFromEditor();
  // A copy of the row with the editor's changed fields; nullptr when invalid,
  // with the reason appended to strErrors.
  std::unique_ptr<CScanBulkAdd> CopyWithChanges(const CScanBulkAdd& source, const EditorValues& now,
                                                std::string& strErrors);
  bool ApplyChanges(CScanBulkAdd& row, const EditorValues& now, std::string& strErrors);
  bool ValidatePinAndCell(const std::string& strDisplay, const CScanObj& device, const std::string& strPin,
                          const std::string& strCell, const CScanBulkAdd& source, std::string& strErrors);

 public:
  // Inputs.
  std::vector<CScanObj*> m_listDevices;  // not owned, chain order, no BYPASS devices
  std::vector<CScanLED*> m_listLeds;     // the document's, not owned
  std::vector<CScanToggle*> m_listToggles;
  std::vector<CScanPin*> m_apPins;
  int m_nPins = 0;
  int m_nLedNameCount = 0;
  int m_nSwitchNameCount = 0;
  int m_nCascade = 0;
  int m_nGrid = 8;
  int m_nZoom = 2;
  CPoint m_ptPlaceStart;
  int m_nDevicesPerColumn = 8;
  int m_nHorizSpacing = 10;
  int m_nVertSpacing = 16;
  int m_nInitialColor = 2;

  std::string m_strLabel;
  int m_bInvert = 0;
  int m_bAutoToggle = 0;
  std::string m_strPinNetName;

  // The rows, in list order; after OK the new rows have their places.
  std::vector<std::unique_ptr<CScanBulkAdd>> m_listRows;
  std::vector<std::unique_ptr<CScanBulkAdd>> m_listUndoRows;
  CPoint m_ptPlaceNext;
  int m_nPlacedInColumn = 0;
  int m_bSortReversed = 0;
  int m_abColumnSorted[kColumns + 1] = {};
  int m_nSortColumn = -1;

 private:
  EditorValues m_shown;
  bool m_bUndoValid = false;
};

// The placement step for a spacing at a zoom, made even and snapped to the grid.
int BulkPlacementStep(int nSpacing, int nZoom, int nGrid);

}  // namespace tavrin
