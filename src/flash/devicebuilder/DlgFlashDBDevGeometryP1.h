#pragma once
// "Device Geometry", the Flash Device Builder's first page: manufacturer, device
// code, size, interface, write buffer, algorithm and the erase-block regions of the
// definition. The region rows are the definition's own list, shown in list order.
#include <string>

#include "flash/devicebuilder/FlashBuilderPage.h"

namespace tavrin {

class CDlgFlashDBDevGeometryP1 : public CFlashBuilderPage {
 public:
  enum : int {
    IDD = 7147,
    IDC_REGION_LIST = 1685,
    IDC_MANUFACTURER = 2103,
    IDC_DEVICE_CODE = 2104,
    IDC_DEVICE_SIZE = 2105,
    IDC_INTERFACE = 2106,
    IDC_WRITE_BUFFER_SIZE = 2107,
    IDC_ALGORITHM = 2108,
    IDC_REGION = 2109,
    IDC_NUM_BLOCKS = 2110,
    IDC_BLOCK_SIZE = 2111,
    IDC_LOAD = 2112,
    IDC_SAVE = 2113,
    IDC_CLEAR_THIS_PAGE = 2114,
    IDC_CLEAR_ALL_PAGES = 2115,
    IDC_REGION_COUNT = 2116,
    IDC_ADD_REGION = 2126,
    IDC_CHANGE_REGION = 2127,
    IDC_DELETE_REGION = 2128,
  };

  CDlgFlashDBDevGeometryP1();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  int OnSetActive() override;
  int OnKillActive() override;

  void OnSelchangeManufacturer();
  void OnSelchangeInterface();
  void OnSelchangeRegionCount();
  void OnSelchangeAlgorithm();
  void OnAddRegion();
  void OnChangeRegion();
  void OnDeleteRegion();
  void OnItemchangedRegionList();
  void OnColumnclickRegionList();
  void OnClearThisPage();
  void OnClearAllPages();

  // Shows the whole definition in the controls.
  void UpdateGeometryControls();
  // 1 when a row has exactly this region text.
  int RegionExists(const std::string& strRegion) const;
  // Largest key first; rows with equal keys keep their order.
  void SortRegionList(int nColumn);
  void RefillRegionList();

  int m_bReverseRows = 0;
  int m_bSortedByRegion = 0;
  int m_bSortedByBlocks = 0;
  int m_bSortedBySize = 0;
  int m_nSortColumn = -1;

 protected:
  const MessageMap& GetMessageMap() const override;
  int TakeAndCheckForSave() override;
  void ShowDefinition() override { UpdateGeometryControls(); }

 private:
  void FillManufacturerCombo();
  void FillInterfaceCombo();
  void FillRegionCountCombo();
  void FillAlgorithmCombo();
  void FillRegionCombo();
  // The region controls and buttons as the region count allows them.
  void UpdateRegionControls();
  void InsertRegionRow(int nRow, const CScanFlashEraseBlockInfo& region);
  void FillRegionRows();
  // The upper-case edits: what they hold is what the user sees.
  std::string EditText(int id) const;
};

}  // namespace tavrin
