/*
 * Runs the start-up splash. OnInitDialog draws the picture into the member surface, hands it to
 * the picture control and starts the timer. The timer, clicks on the picture, either mouse button
 * and keys all go through Finish, which stops the timer and ends the dialog with OnOK at most
 * once. OnDestroy stops the timer however the dialog closes.
 */
#include "app/DlgSplash.h"

#include "app/Resource.h"
#include "platform/Font.h"

namespace tavrin {

CDlgSplash::CDlgSplash() : CDialog(IDD_SPLASH) {}

const DialogLayout& CDlgSplash::GetLayout() const {
  static const DialogLayout layout{
      IDD_SPLASH,
      "",
      {
          {IDC_SPLASH_PICTURE, ControlKind::Picture, "", 0, 0, 0, 1, 1, CS_NOTIFY},
          // Enter ends the splash through the default button even though it is hidden.
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_HIDDEN | CS_DEFAULT},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgSplash::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SPLASH_PICTURE, STN_CLICKED, &CDlgSplash::OnLButtonDown),
  };
  return map;
}

int CDlgSplash::OnInitDialog() {
  // The base sets up the controls first, so the picture control exists when SetPicture is given
  // the surface.
  CDialog::OnInitDialog();
  DrawPicture();
  // The control gets the member's address; the surface lives as long as the dialog.
  SetPicture(IDC_SPLASH_PICTURE, &m_picture);
  SetTimer(kTimerId, kShowMs);
  return 1;
}

void CDlgSplash::OnDestroy() { KillTimer(kTimerId); }

void CDlgSplash::OnTimer(unsigned nIDEvent) {
  if (nIDEvent == kTimerId) Finish();
}

void CDlgSplash::OnLButtonDown() { Finish(); }
void CDlgSplash::OnRButtonDown() { Finish(); }
void CDlgSplash::OnKeyDown() { Finish(); }

// A late tick or a second click after the end must not end the dialog twice.
void CDlgSplash::Finish() {
  KillTimer(kTimerId);
  if (!IsEnded()) OnOK();
}

void CDlgSplash::DrawPicture() {
  const COLORREF kWhite = RGB(255, 255, 255);
  const COLORREF kNavy = RGB(0, 0, 128);
  m_picture.Resize(kWidth, kHeight, kWhite);
  m_picture.FrameRect(CRect{0, 0, kWidth, kHeight}, kNavy, 3);
  // A short run of boundary-scan cells under the name, as the chain draws them.
  for (int n = 0; n < 12; ++n) {
    // Twelve cells 18 px wide at a 27 px pitch, spanning x 40 to 355 and y 150 to 168. Cells 0, 3,
    // 6 and 9 are red and the rest green.
    CRect cell{40 + n * 27, 150, 40 + n * 27 + 18, 168};
    m_picture.FillRect(cell, n % 3 == 0 ? RGB(255, 0, 0) : RGB(0, 160, 0));
    m_picture.FrameRect(cell, kNavy);
  }
  // Drawn after the cells, across their middle row (y 159), from the first cell's left edge to the
  // last cell's right edge.
  m_picture.Line(40, 159, 40 + 11 * 27 + 18, 159, kNavy);
  LOGFONT title;
  // A negative height asks for a character height of 48 px rather than a cell height.
  title.lfHeight = -48;
  title.lfWeight = FW_BOLD;
  title.SetFaceName("Arial");
  CSize extent = m_picture.TextExtent(title, "Omvyre");
  // Centred by halving the room left across the 400 px picture.
  m_picture.DrawText((kWidth - extent.cx) / 2, 50, title, kNavy, "Omvyre");
  LOGFONT line;
  line.lfHeight = -16;
  line.SetFaceName("Arial");
  const char* pszLine = "JTAG boundary-scan";
  extent = m_picture.TextExtent(line, pszLine);
  m_picture.DrawText((kWidth - extent.cx) / 2, 110, line, RGB(0, 0, 0), pszLine);
  const char* pszMaker = "Quelmoor, Inc.";
  extent = m_picture.TextExtent(line, pszMaker);
  m_picture.DrawText((kWidth - extent.cx) / 2, 195, line, RGB(0, 0, 0), pszMaker);
}

}  // namespace tavrin
