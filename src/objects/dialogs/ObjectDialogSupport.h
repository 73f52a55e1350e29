#pragma once
// What every add/modify dialog of canvas objects shares apart from the binding
// choice: the colour list, the generated object name and the natural order of
// pin numbers.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawSurface.h"
#include "platform/Ui.h"

namespace tavrin {

class CDataExchange;
class CDialog;
class CScanPin;

// The bitmap whose eight swatches the colour lists show.
constexpr int IDB_OBJECT_COLORS = 146;
// Rows of a colour list: codes 2 to 7; white and black are pin colours only.
constexpr int kColorListRows = 6;

// The swatch colours of the bitmap, in its order: red, green, yellow, blue,
// purple, cyan, white, black.
std::vector<COLORREF> ObjectColorSwatches();

// The swatches of the bitmap as the list's image list: 18 x 19 pixels, a colour
// field in a one-pixel black frame.
constexpr int kSwatchWidth = 18;
constexpr int kSwatchHeight = 19;
std::vector<CDrawSurface> ColorSwatchImages();

// Fills the list view with its one-row-high rows, each showing its swatch
// (the object dialogs offer six, codes 2 to 7; pins eight), and scrolls the row
// of the colour code to the top; a code without a row shows red. The list's
// position is its top row, which is the choice (not the selection).
void FillColorList(CDialog& dialog, int nListId, int nColor, int nRows = kColorListRows);
// The colour code of the row at the top: row k from 1 gives code k + 2,
// anything else 2 (red).
int ColorFromList(CDialog& dialog, int nListId, int nRows = kColorListRows);

// The most a name, label, hover text or text-box text may hold: the bytes of the
// scan-file line it is saved on (a line break in it stored as one), as a longer
// line does not read back.
constexpr int kMaxObjectTextBytes = 4999;
// Limits each edit to kMaxObjectTextBytes as the user types.
void LimitToScanFileLine(CDialog& dialog, std::initializer_list<int> anEditIds);

// Net names typed into the pin dialogs, kept as the net-names files read them
// back (CNetNamesFile::TypedNetName). A name with a blank inside is refused: its
// message is shown and the edit takes the focus.
// The name in edit nEditId; nothing when refused.
std::optional<std::string> TakeTypedNetName(CDialog& dialog, int nEditId);
// For DoDataExchange, after the net name's DDX_Text: fails the exchange when refused.
void DDV_NetName(CDataExchange* pDX, std::string& strNetName);

// "Input Cell", "Output Cell" or "Tristate Cell" for a cell kind; null for any other.
const char* CellKindLabel(int nCellKind);

// Prefix followed by the counter plus one, the name a new object proposes.
std::string DefaultObjectName(const char* pszPrefix, int nCounter);

// Passes until one swaps nothing; neighbours swap only when the left one sorts
// after the right one, so equal keys keep their order.
template <class T, class After>
void StableBubbleSort(std::vector<T*>& ap, int n, After sortsAfter) {
  n = std::clamp(n, 0, static_cast<int>(ap.size()));
  bool bSwapped = true;
  while (bSwapped) {
    bSwapped = false;
    for (int i = 0; i + 1 < n; ++i) {
      if (sortsAfter(*ap[static_cast<size_t>(i)], *ap[static_cast<size_t>(i) + 1])) {
        std::swap(ap[static_cast<size_t>(i)], ap[static_cast<size_t>(i) + 1]);
        bSwapped = true;
      }
    }
  }
}

// Whether pin a sorts strictly after pin b in natural pin order. bAllNumeric:
// every pin of the table begins with a digit, so the leading number decides.
bool PinSortsAfter(const std::string& strA, const std::string& strB, bool bAllNumeric);
// Natural pin order of the first nPins entries; equal keys keep their order.
void SortPinsNaturally(std::vector<CScanPin*>& apPins, int nPins);

}  // namespace tavrin
