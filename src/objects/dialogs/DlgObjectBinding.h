#pragma once
// The binding choice every single-cell object dialog shares: a DUT list that
// starts with an empty entry (unbound), the chosen device's pins that have a cell
// in natural pin order, and the cell of that pin the object uses. Dialogs differ
// in their control ids and in which cell they preselect; both are given at
// construction. The opener hands in the devices and the pin table and reads the
// result after OK; the dialog never changes a device or a pin.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CScanObj;
class CScanPin;

class CDlgObjectBinding : public CDialog {
 public:
  struct BindingControls {
    int nDutList;
    int nPinList;
    int nInputRadio;  // first of the three radio buttons INPUT, OUTPUT, TRISTATE
    int nOutputRadio;
    int nTristateRadio;
  };
  // The kind preselected when a pin offers both an input and an output cell.
  enum class CellPreference { InputFirst, OutputFirst };

  CDlgObjectBinding(int templateId, BindingControls controls, CellPreference preference);

  // The opener's preparation: every device that is not a BYPASS_DEVICE joins the
  // DUT list in chain order, and the pin table gets room for the largest pin
  // count of the chain, bypass devices included.
  void OfferDevices(const std::list<std::unique_ptr<CScanObj>>& devices);

  void FillDutList();
  // Fills the pin table with the device's pins that have a cell, never past its size.
  void CollectPins(CScanObj& device);
  void SortPinsNaturally();
  void FillPinList();
  // Shows the pin's cells and preselects one; nullptr hides them all.
  void OfferCellKinds(const CScanPin* pPin);
  // Modify: the stored cells and the stored kind.
  void ShowStoredCellKinds();
  void OnSelchangeDut();
  void OnSelchangePin();
  void OnInputCell() { m_nCellKind = 1; }
  void OnOutputCell() { m_nCellKind = 2; }
  void OnTristateCell() { m_nCellKind = 4; }

 protected:
  // Modify with a bound object: the stored device's pins, the stored pin selected.
  void ShowStoredBinding();
  // Modify: the DUT entry of the stored device, found by its key and else by the
  // name the list shows (the last match); 0 when no listed device is it.
  int StoredDutEntry() const;
  // The binding result of OK: the DUT entry and the pin at the selected index.
  void TakeBindingResult();
  // The device that DUT entry nEntry (from 1) stands for, or nullptr.
  CScanObj* DeviceOfEntry(int nEntry) const;

 private:
  BindingControls m_controls;
  CellPreference m_preference;

 public:
  std::vector<CScanObj*> m_listDevices;  // not owned
  std::vector<CScanPin*> m_apPins;       // sized by the opener; pins are the device's
  int m_nPins = 0;
  std::string m_strPinName;
  std::string m_strPinNumber;
  int m_nColor = 2;
  std::string m_strDeviceName;  // the device's key
  std::string m_strDutName;     // the name the DUT list shows
  std::string m_strName;
  int m_bModify = 0;
  int m_bDeviceChanging = 0;
  int m_bUnbound = 0;
  int m_nCellKind = -1;
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
};

}  // namespace tavrin
