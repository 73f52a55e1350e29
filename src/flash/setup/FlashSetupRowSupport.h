#pragma once
// What the Signal, Bank and Static pages of the Flash Programmer sheet share:
// the pins a row may use, binding a row to its device pin, the signal classes,
// the row lists and the stable reordering of a row list.
#include <string>
#include <vector>

#include "flash/setup/FlashSetupRecord.h"

namespace tavrin {

class CComboBox;
class CListCtrl;
class CScanObj;
class CScanPin;

// Address lines name an "A" but are not ALE; data lines name a "D"; the rest
// (CE, OE, WE groups and ALE) are enables with an active level.
bool IsAddressSignal(const std::string& strSignal);
bool IsDataSignal(const std::string& strSignal);
inline bool IsAddressOrDataSignal(const std::string& strSignal) {
  return IsAddressSignal(strSignal) || IsDataSignal(strSignal);
}

// The device's pins that can drive a bus line: an output cell on a pin that
// has boundary cells at all, in natural pin-number order. The array is the
// page's, sized for the largest device; returns how many it now holds.
int CollectOfferedPins(const CScanObj& device, std::vector<CScanPin*>& apPins);
// The offered pin whose number is strPin, or null.
const CScanPin* FindOfferedPin(const CScanObj& device, const std::string& strPin);

// Binds the row to the device and to its first pin numbered as the row's pin:
// key, device, cells, safe values, disable value, and the output cell as the
// cell used. False, leaving the row alone, when the device does not offer that
// pin, since a row without an output cell would drive nothing.
bool BindRowToPin(CScanFlashSetupInfo& row, CScanObj& device);
// The row's device, cells, safe values and disable value from that pin; the
// cell used is the caller's.
void CopyPinRecord(CScanFlashSetupInfo& row, CScanObj& device, const CScanPin& pin);

// The last device of the list with the DUT name, or null.
CScanObj* FindDeviceByDut(const std::vector<CScanObj*>& apDevices, const std::string& strDut);
// The row's own device while the list still holds it under the row's DUT name,
// so that two devices sharing a name keep apart; else the DUT lookup.
CScanObj* RowDevice(const std::vector<CScanObj*>& apDevices, const CScanFlashSetupInfo& row);

// A drop-down list read as the user sees it: the selected text, else the first
// item, else empty.
std::string ComboReading(const CComboBox& combo);
// The selected text, or empty when nothing is selected.
std::string ComboSelection(const CComboBox& combo);
// The index of the item whose text is exactly strText (case counts), or -1.
int FindExactItem(const CComboBox& combo, const std::string& strText);
// Offers the levels 0 and 1, 0 selected.
void FillLevelCombo(CComboBox combo);

// Headings, and the sample text that sets each column's width.
using RowColumn = const char* [2];
void SetUpRowColumns(CListCtrl list, const RowColumn* aColumns, int nColumns);
// Removes the selected items and their rows; the list shows the rows in order.
void DeleteSelectedRows(CListCtrl list, CFlashSetupRecord::RowList& rows);
// "There is already <what> entry for DUT:.., Pin:.." and, with bCell, the cell.
std::string EntryTakenText(const std::string& strWhat, const CScanFlashSetupInfo& row, bool bCell);

// Reorders the rows with a stable sort; after(a, b) says a belongs behind b.
template <class After>
void StableSortRows(CFlashSetupRecord::RowList& rows, After after) {
  rows.sort([&after](const auto& pA, const auto& pB) { return after(*pB, *pA); });
}

// Natural order of two names: the text before the first digit, byte-wise,
// then the number the name ends in.
bool NameSortsAfter(const std::string& strA, const std::string& strB);

}  // namespace tavrin
