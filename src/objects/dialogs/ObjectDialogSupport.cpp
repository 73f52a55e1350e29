/*
 * Holds what the object dialogs share: net-name checking, edit limits, the colour list, default
 * names and pin sorting. The colour list maps row k to colour code kMinObjectColor + k.
 * FillColorList writes that row as the list's position and ColorFromList reads it back, so both
 * calls must pass the same row count. Pin sorting picks its comparison once for the whole table,
 * then runs the stable sort.
 */
#include "objects/dialogs/ObjectDialogSupport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <utility>

#include "device/NetNamesFile.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "platform/Dialog.h"

namespace tavrin {

namespace {

void RefuseTypedNetName(CDialog& dialog, int nEditId) {
  // After the message, the focus moves to the edit so the user can correct the name at once.
  AfxMessageBox(CNetNamesFile::kNetNameBlankMessage, MB_OK | MB_ICONEXCLAMATION);
  dialog.GotoDlgCtrl(nEditId);
}

}  // namespace

void LimitToScanFileLine(CDialog& dialog, std::initializer_list<int> anEditIds) {
  for (int nId : anEditIds) dialog.GetEdit(nId).SetLimitText(kMaxObjectTextBytes, TextLimitUnit::FileBytes);
}

std::optional<std::string> TakeTypedNetName(CDialog& dialog, int nEditId) {
  std::optional<std::string> strName = CNetNamesFile::TypedNetName(dialog.GetDlgItemText(nEditId));
  if (!strName) RefuseTypedNetName(dialog, nEditId);
  return strName;
}

void DDV_NetName(CDataExchange* pDX, std::string& strNetName) {
  // It runs only when saving and not after an earlier control failed, so one exchange shows at
  // most one message.
  if (pDX->Failed() || !pDX->m_bSaveAndValidate) return;
  std::optional<std::string> strName = CNetNamesFile::TypedNetName(strNetName);
  if (!strName) {
    // m_idLastControl is the net-name edit because this runs right after that edit's DDX_Text.
    RefuseTypedNetName(*pDX->m_pDlgWnd, pDX->m_idLastControl);
    pDX->Fail();
    return;
  }
  // The stored value becomes the form the net-names files read back, not the raw typed text.
  strNetName = std::move(*strName);
}

std::vector<COLORREF> ObjectColorSwatches() {
  return {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),   RGB(0, 0, 255),
          RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)};
}

std::vector<CDrawSurface> ColorSwatchImages() {
  std::vector<CDrawSurface> images;
  for (COLORREF color : ObjectColorSwatches()) {
    // The surface starts black, and the colour then fills all but a one-pixel border, which leaves
    // the frame.
    CDrawSurface swatch(kSwatchWidth, kSwatchHeight, RGB(0, 0, 0));
    swatch.FillRect(CRect{1, 1, kSwatchWidth - 1, kSwatchHeight - 1}, color);
    images.push_back(std::move(swatch));
  }
  return images;
}

void FillColorList(CDialog& dialog, int nListId, int nColor, int nRows) {
  CListCtrl list = dialog.GetListCtrl(nListId);
  list.SetImageList(ColorSwatchImages());
  list.DeleteAllItems();
  // The column is added only on the first fill, so a refill does not stack columns.
  if (dialog.Control(nListId).columns.empty()) list.InsertColumn(0, "", 0, 24);
  // Row n shows image n, so the rows follow the swatch order.
  for (int nRow = 0; nRow < nRows; ++nRow) list.InsertItem(nRow, "", nRow);
  ControlState& state = dialog.Control(nListId);
  state.rangeLow = 0;
  state.rangeHigh = nRows - 1;
  const int nRow = nColor - kMinObjectColor;
  // For example, code kMinObjectColor + 3 gives row 3; a code before row 1 or at nRows and beyond
  // gives row 0, which is red.
  state.pos = nRow >= 1 && nRow < nRows ? nRow : 0;
  dialog.ControlChanged(nListId);
}

int ColorFromList(CDialog& dialog, int nListId, int nRows) {
  const int nTop = dialog.Control(nListId).pos;
  return nTop >= 1 && nTop < nRows ? nTop + kMinObjectColor : kMinObjectColor;
}

const char* CellKindLabel(int nCellKind) {
  switch (nCellKind) {
    case kCellInput: return "Input Cell";
    case kCellOutput: return "Output Cell";
    case kCellTristate: return "Tristate Cell";
    default: return nullptr;
  }
}

std::string DefaultObjectName(const char* pszPrefix, int nCounter) {
  // The counter is widened before adding one, so INT_MAX cannot overflow; ("LED_", 0) gives
  // "LED_1".
  return std::string(pszPrefix) + std::to_string(static_cast<long long>(nCounter) + 1);
}

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Values too long for an int saturate rather than wrap, so the order stays sane.
long long DigitValue(const char* pBegin, const char* pEnd) {
  long long n = 0;
  auto [p, ec] = std::from_chars(pBegin, pEnd, n);
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<long long>::max();
  // A range with no digits gives 0.
  return p == pBegin ? 0 : n;
}

long long LeadingNumber(const std::string& s) {
  std::size_t n = 0;
  while (n < s.size() && IsDigit(s[n])) ++n;
  return DigitValue(s.data(), s.data() + n);
}

std::string Prefix(const std::string& s) {
  // Everything before the first digit: for "A12B3" this gives "A" and TrailingNumber gives 3, so
  // the 12 plays no part.
  return s.substr(0, static_cast<std::size_t>(std::find_if(s.begin(), s.end(), IsDigit) - s.begin()));
}

long long TrailingNumber(const std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && IsDigit(s[n - 1])) --n;
  return DigitValue(s.data() + n, s.data() + s.size());
}

}  // namespace

bool PinSortsAfter(const std::string& strA, const std::string& strB, bool bAllNumeric) {
  // When all are numeric, "10" sorts after "9". Otherwise the prefix decides first, so "A9" comes
  // before "A10" and every "A" pin before "B1".
  if (bAllNumeric) return LeadingNumber(strA) > LeadingNumber(strB);
  // std::string compares bytes as unsigned char, the byte order wanted here.
  const int nPrefix = Prefix(strA).compare(Prefix(strB));
  if (nPrefix != 0) return nPrefix > 0;
  return TrailingNumber(strA) > TrailingNumber(strB);
}

void SortPinsNaturally(std::vector<CScanPin*>& apPins, int nPins) {
  const int n = std::clamp(nPins, 0, static_cast<int>(apPins.size()));
  bool bAllNumeric = true;
  for (int i = 0; i < n; ++i)
    if (!apPins[i] || apPins[i]->m_strNumber.empty() || !IsDigit(apPins[i]->m_strNumber[0])) bAllNumeric = false;
  for (int i = 0; i < n; ++i)
    if (!apPins[i]) return;
  StableBubbleSort(apPins, n, [bAllNumeric](const CScanPin& a, const CScanPin& b) {
    return PinSortsAfter(a.m_strNumber, b.m_strNumber, bAllNumeric);
  });
}

}  // namespace tavrin
