/*
 * Shows one 256-byte page as 16 rows of 16 bytes. Each row has an 8-digit address with an arrow
 * image, the bytes grouped into 8-, 16- or 32-bit words, and a column with one character per byte.
 * The bytes are only read, from the opener's m_pPageBytes. Every page move sets m_nPageStart and
 * m_bReread and ends the dialog. A completed save ends it with m_bSaveRequested set. A width radio
 * rebuilds the list in place without ending the dialog.
 */
#include "flash/engine/DlgViewProm.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "flash/engine/DlgSaveProm.h"
#include "platform/DrawSurface.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

// The font record's family, precision and character set values.
constexpr int kFamilyModern = 0x30;
constexpr int kOutStrokePrecis = 3;
constexpr int kClipStrokePrecis = 2;
constexpr int kPromListCharset = 0;

constexpr int kRowImageWidth = 8;
constexpr int kRowImageHeight = 12;

// Zero-padded to nDigits upper-case digits; for example, UpperHex(0x1A, 4) gives "001A". A 32-bit
// value needs at most 8 digits, which fits in sz.
std::string UpperHex(std::uint32_t nValue, int nDigits) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%0*X", nDigits, nValue);
  return sz;
}

// The row marker of the dump: a small arrow.
std::vector<CDrawSurface> RowImages() {
  // On a black 8x12 image, the loop draws five vertical lines, each one pixel shorter at both ends
  // than the last. The line at x=1 spans rows 2 to 10 and the line at x=5 covers only row 6, which
  // forms a right-pointing triangle.
  CDrawSurface image(kRowImageWidth, kRowImageHeight, RGB(0, 0, 0));
  for (int x = 1; x < 6; ++x) image.Line(x, 2 + x - 1, x, kRowImageHeight - 2 - (x - 1), RGB(0, 0, 128));
  std::vector<CDrawSurface> images;
  images.push_back(std::move(image));
  return images;
}

// A column's width is the width of sample in the list font plus margin pixels.
struct DumpColumn {
  std::string caption;
  const char* sample;
  int margin;
};

// One character per byte, the character of its code in the Windows Latin page
// (80h-9Fh are its letters and marks, not invisible controls), as UTF-8, so that
// no run of bytes reads as one multi-byte character. A byte with no glyph of its
// own (a control, the codes that page leaves unused, the no-break space and the
// soft hyphen) shows as a dot: drawn raw, a TAB would open a gap and the others
// would vanish or show as boxes, and the column would lose its alignment.
std::string ByteCharacter(int nByte) {
  static constexpr std::uint16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Controls and DEL become dots; printable ASCII is returned as its single byte.
  if (nByte < 0x20 || nByte == 0x7F) return ".";
  if (nByte < 0x80) return std::string(1, static_cast<char>(nByte));
  // Bytes 80h-9Fh take their code from the table; higher bytes keep their own value as the code.
  const unsigned nCode = nByte < 0xA0 ? kHigh[nByte - 0x80] : static_cast<unsigned>(nByte);
  // A resulting code at or below A0h, or equal to ADh, is shown as a dot.
  if (nCode <= 0xA0 || nCode == 0xAD) return ".";
  std::string s;
  // UTF-8 takes two bytes for codes below 800h and three otherwise, which covers every 16-bit
  // table value; for example, E9h gives C3h A9h.
  if (nCode < 0x800) {
    s += static_cast<char>(0xC0 | (nCode >> 6));
  } else {
    s += static_cast<char>(0xE0 | (nCode >> 12));
    s += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (nCode & 0x3F));
  return s;
}

}  // namespace

CDlgViewProm::CDlgViewProm() : CDialog(IDD) {
  m_fontList.lfHeight = 14;
  m_fontList.lfWeight = 0;
  m_fontList.lfCharSet = kPromListCharset;
  m_fontList.lfOutPrecision = kOutStrokePrecis;
  m_fontList.lfClipPrecision = kClipStrokePrecis;
  m_fontList.lfQuality = 0;
  m_fontList.lfPitchAndFamily = FIXED_PITCH | kFamilyModern;
  m_fontList.SetFaceName("CourierNew");
}

const DialogLayout& CDlgViewProm::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "View Prom",
      {
          {IDC_STATIC, ControlKind::Static, "Address (Hex) 0x", 0, 0, 0},
          {IDC_ADDRESS, ControlKind::Edit, "", 0, 0, 1, 1, 1, 0, 10},
          {IDC_UPDATE_SCREEN, ControlKind::PushButton, "Update Screen", 0, 0, 2, 1, 1, CS_DEFAULT},
          {IDC_SAVE_PROM, ControlKind::PushButton, "Save Prom To File", 0, 0, 3},
          {IDC_DISPLAY_AS, ControlKind::Static, "Display as: ", 0, 1, 0},
          {IDC_8_BITS, ControlKind::Radio, "8 Bits", 0, 1, 1, 1, 1, CS_GROUP},
          {IDC_16_BITS, ControlKind::Radio, "16 Bits", 0, 1, 2},
          {IDC_32_BITS, ControlKind::Radio, "32 Bits", 0, 1, 3},
          {IDC_DEVICE_SIZE_LABEL, ControlKind::Static, "Device Size (Bytes) 0x:", 0, 2, 0, 1, 1, CS_HIDDEN},
          {IDC_DEVICE_SIZE, ControlKind::Edit, "", 0, 2, 1, 1, 1, CS_READONLY | CS_HIDDEN, 10},
          {IDC_DUMP_LIST, ControlKind::ListView, "", 0, 3, 0, 1, 4, CS_FITCOLUMNS, 90, 16},
          {IDC_PREV_LINE, ControlKind::PushButton, "Prev Line", 0, 4, 0},
          {IDC_NEXT_LINE, ControlKind::PushButton, "Next Line", 0, 4, 1},
          {IDC_PREV_PAGE, ControlKind::PushButton, "Prev Page", 0, 4, 2},
          {IDC_NEXT_PAGE, ControlKind::PushButton, "Next Page", 0, 4, 3},
          {IDOK, ControlKind::PushButton, "Close", 0, 5, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 5, 3},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgViewProm::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_UPDATE_SCREEN, BN_CLICKED, &CDlgViewProm::OnUpdateScreen),
      On(IDC_PREV_LINE, BN_CLICKED, &CDlgViewProm::OnPrevLine),
      On(IDC_NEXT_LINE, BN_CLICKED, &CDlgViewProm::OnNextLine),
      On(IDC_PREV_PAGE, BN_CLICKED, &CDlgViewProm::OnPrevPage),
      On(IDC_NEXT_PAGE, BN_CLICKED, &CDlgViewProm::OnNextPage),
      On(IDC_SAVE_PROM, BN_CLICKED, &CDlgViewProm::OnSaveProm),
      On(IDC_8_BITS, BN_CLICKED, &CDlgViewProm::On8Bits),
      On(IDC_16_BITS, BN_CLICKED, &CDlgViewProm::On16Bits),
      On(IDC_32_BITS, BN_CLICKED, &CDlgViewProm::On32Bits),
  };
  return map;
}

int CDlgViewProm::OnInitDialog() {
  CDialog::OnInitDialog();
  char sz[16];
  std::snprintf(sz, sizeof sz, "%x", m_nPageStart);
  SetDlgItemText(IDC_ADDRESS, sz);
  GetListCtrl(IDC_DUMP_LIST).SetImageList(RowImages());
  // Any width other than 16 or 32 builds the 8-bit view.
  BuildList(m_nDisplayWidth == 16 ? 16 : m_nDisplayWidth == 32 ? 32 : 8);
  // Cleared so that closing without moving reports no new page.
  m_bReread = 0;
  // In SPI mode the device size is shown and the width choice is hidden.
  if (m_bSpiMode) {
    GetDlgItem(IDC_DEVICE_SIZE_LABEL)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_DEVICE_SIZE)->ShowWindow(SW_SHOW);
    std::snprintf(sz, sizeof sz, "%x", m_nDeviceSize);
    SetDlgItemText(IDC_DEVICE_SIZE, sz);
    for (int nId : {IDC_DISPLAY_AS, IDC_8_BITS, IDC_16_BITS, IDC_32_BITS}) GetDlgItem(nId)->ShowWindow(SW_HIDE);
  }
  CheckWidthRadio();
  return 1;
}

int CDlgViewProm::PageByte(int nIndex) const {
  // With no page buffer, every byte reads as 0; the mask keeps the low 8 bits of each int.
  return m_pPageBytes ? m_pPageBytes[nIndex] & 0xFF : 0;
}

void CDlgViewProm::CheckWidthRadio() {
  const int nChecked = m_nDisplayWidth == 8 ? IDC_8_BITS : m_nDisplayWidth == 16 ? IDC_16_BITS : IDC_32_BITS;
  for (int nId : {IDC_8_BITS, IDC_16_BITS, IDC_32_BITS}) CheckDlgButton(nId, nId == nChecked);
}

void CDlgViewProm::BuildList(int nWidth) {
  // Bytes per word are 1, 2 or 4, giving 16, 8 or 4 word columns per 16-byte row.
  const int nWordBytes = nWidth / 8;
  std::vector<DumpColumn> aColumns{{" OFFSET >>", "DDDDDDDDDD", 14}};
  // Each word column is headed by its byte offset in the row, such as 00, 02 ... 0E for 16 bits.
  // In the 8-bit view, offset 07 gets a wider margin, which sets the two halves of the row apart.
  for (int nOffset = 0; nOffset < kRowBytes; nOffset += nWordBytes) {
    const bool bLast = nOffset + nWordBytes == kRowBytes;
    if (nWidth == 8)
      aColumns.push_back({UpperHex(static_cast<std::uint32_t>(nOffset), 2), "DD ", nOffset == 7 ? 12 : bLast ? 10 : 8});
    else if (nWidth == 16)
      aColumns.push_back({UpperHex(static_cast<std::uint32_t>(nOffset), 2), "DDDD ", bLast ? 14 : 7});
    else
      aColumns.push_back({UpperHex(static_cast<std::uint32_t>(nOffset), 2), "DDDDDDDD ", 7});
  }
  aColumns.push_back({std::string(16, ' '), "DDDDDDDDDDDDDDDD", 14});

  CListCtrl list = GetListCtrl(IDC_DUMP_LIST);
  // The columns are as wide as their texts in this font, so the list must show it.
  list.SetFont(m_fontList);
  list.DeleteAllItems();
  // BuildList runs again on each width change, so the column, width and format lists held for the
  // list are emptied before the new set is inserted from index 0.
  ControlState& state = Control(IDC_DUMP_LIST);
  state.columns.clear();
  state.columnWidths.clear();
  state.columnFormats.clear();
  for (std::size_t n = 0; n < aColumns.size(); ++n) {
    const int nPixels = TextService().TextExtent(m_fontList, aColumns[n].sample).cx + aColumns[n].margin;
    list.InsertColumn(static_cast<int>(n), aColumns[n].caption, LVCFMT_LEFT, nPixels);
  }

  // 256 / 16 = 16 rows; each starts with the 8-digit address of its first byte and image 0, the
  // arrow.
  for (int nRow = 0; nRow < kPageBytes / kRowBytes; ++nRow) {
    const int nFirst = nRow * kRowBytes;
    list.InsertItem(nRow, UpperHex(m_nPageStart + static_cast<std::uint32_t>(nFirst), 8), 0);
    int nColumn = 1;
    for (int nOffset = 0; nOffset < kRowBytes; nOffset += nWordBytes) {
      // The byte at the highest address leads, as a word reads.
      std::uint32_t nWord = 0;
      // The word is built from the last byte down: bytes 34h and 12h at offsets 0 and 1 give the
      // 16-bit text "1234".
      for (int k = nWordBytes - 1; k >= 0; --k)
        nWord = (nWord << 8) | static_cast<std::uint32_t>(PageByte(nFirst + nOffset + k));
      list.SetItemText(nRow, nColumn++, UpperHex(nWord, 2 * nWordBytes));
    }
    std::string strText;
    for (int k = 0; k < kRowBytes; ++k) strText += ByteCharacter(PageByte(nFirst + k));
    list.SetItemText(nRow, nColumn, strText);
  }
}

void CDlgViewProm::SetDisplayWidth(int nWidth) {
  if (nWidth == m_nDisplayWidth) return;
  m_nDisplayWidth = nWidth;
  CheckWidthRadio();
  BuildList(nWidth);
}

std::uint32_t CDlgViewProm::AlignToDisplayWidth(std::uint32_t nAddress) const {
  // Aligns by m_nBusWidth, not by the display width. For example, 0x1003 becomes 0x1002 on a
  // 16-bit bus and 0x1000 on a 32-bit bus; any other bus width leaves the address unchanged.
  if (m_nBusWidth == 16) return nAddress & ~std::uint32_t{1};
  if (m_nBusWidth == 32) return nAddress & ~std::uint32_t{3};
  return nAddress;
}

int CDlgViewProm::CheckHexAddress(const std::string& strText) {
  const std::string strUpper = AsciiUpper(strText);
  // At most 8 digits are allowed, so the parsed value always fits in 32 bits.
  bool bValid = strUpper.size() <= 8;
  for (char c : strUpper)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) bValid = false;
  // The user is told here; the caller gets only 0 and the dialog stays open.
  if (!bValid) MessageBox(kMsgBadAddress, "", MB_ICONINFORMATION);
  return bValid ? 1 : 0;
}

std::uint32_t CDlgViewProm::ParseHexAddress(const std::string& strText) {
  std::uint32_t nValue = 0;
  for (char c : AsciiUpper(strText))
    nValue = nValue * 16 + static_cast<std::uint32_t>(c >= 'A' ? c - 'A' + 10 : c - '0');
  return nValue;
}

void CDlgViewProm::Reread(std::uint32_t nPageStart) {
  m_nPageStart = nPageStart;
  m_bReread = 1;
  EndDialog(IDOK);
}

void CDlgViewProm::OnUpdateScreen() {
  const std::string strText = GetDlgItemText(IDC_ADDRESS);
  if (!CheckHexAddress(strText)) return;
  Reread(AlignToDisplayWidth(ParseHexAddress(strText)));
}

// Moving backward stops at address 0 instead of going below it.
void CDlgViewProm::OnPrevLine() { Reread(m_nPageStart < 16 ? 0 : m_nPageStart - 16); }

void CDlgViewProm::OnPrevPage() { Reread(m_nPageStart < 256 ? 0 : m_nPageStart - 256); }

void CDlgViewProm::OnNextLine() { Reread(m_nPageStart + 16); }

void CDlgViewProm::OnNextPage() { Reread(m_nPageStart + 256); }

void CDlgViewProm::OnSaveProm() {
  CDlgSaveProm dlg;
  // The save dialog is given the shown page, from m_nPageStart to m_nPageStart + 255.
  dlg.m_nViewStartAddress = m_nPageStart;
  dlg.m_nViewEndAddress = m_nPageStart + 255;
  dlg.DoModal();
  // A cancelled save leaves this dialog open. A completed one copies the file name, region and
  // S-record choice out for the opener and ends with m_bReread still 0 from OnInitDialog.
  if (!dlg.m_bSaved) return;
  m_bSaveRequested = 1;
  m_strSaveFile = dlg.m_strFileName;
  m_nSaveStart = dlg.m_nStartAddress;
  m_nSaveEnd = dlg.m_nEndAddress;
  m_bSaveSrecord = dlg.m_bSrecord;
  EndDialog(IDOK);
}

void CDlgViewProm::OnOK() {
  m_bReread = 0;
  EndDialog(IDOK);
}

}  // namespace tavrin
