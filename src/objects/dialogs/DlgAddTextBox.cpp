/*
 * Lets the user type a text box's text, turn its border on or off, and choose its font and colour
 * in the common font chooser. OnInitDialog takes the fields from the members when modifying, or
 * from defaults when adding. The chooser writes m_lfFont and m_crColor directly, and the border
 * flag is kept by both OnShowBorder and DoDataExchange. OnOK reads the text back into m_strText.
 */
#include "objects/dialogs/DlgAddTextBox.h"

#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/CommonDialogs.h"

namespace tavrin {

namespace {
constexpr int kTextBoxCharset = 0;
constexpr int kOutDefaultPrecis = 0;
constexpr int kClipDefaultPrecis = 0;
constexpr int kDefaultQuality = 0;
constexpr int kSwissFamilyDefaultPitch = 0x20;
// The template's group box has no id; this one only lets the layout put the edit inside it.
enum : int { IDC_TEXTBOX_GROUP = 0xE001 };
}  // namespace

// Sets each field explicitly so no member is left unset; a new text box and every Add start from
// this font.
LOGFONT CDlgAddTextBox::DefaultFont() {
  LOGFONT lf;
  lf.lfHeight = 16;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 0;
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 0;
  lf.lfCharSet = kTextBoxCharset;
  lf.lfOutPrecision = kOutDefaultPrecis;
  lf.lfClipPrecision = kClipDefaultPrecis;
  lf.lfQuality = kDefaultQuality;
  lf.lfPitchAndFamily = kSwissFamilyDefaultPitch;
  lf.SetFaceName("Arial");
  return lf;
}

const DialogLayout& CDlgAddTextBox::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Add a Text Box",
      {
          {IDC_TEXTBOX_GROUP, ControlKind::GroupBox, "Enter Text", 0, 0, 0, 1, 3},
          {IDC_TEXT, ControlKind::Edit, "", IDC_TEXTBOX_GROUP, 0, 0, 1, 1, CS_MULTILINE | CS_WANTRETURN, 40, 6},
          {IDC_SHOW_BORDER, ControlKind::CheckBox, "Show Text Border", 0, 1, 0},
          {IDC_SELECT_FONT, ControlKind::PushButton, "Select Font", 0, 1, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgAddTextBox::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SELECT_FONT, BN_CLICKED, &CDlgAddTextBox::OnSelectFont),
      On(IDC_SHOW_BORDER, BN_CLICKED, &CDlgAddTextBox::OnShowBorder),
  };
  return map;
}

void CDlgAddTextBox::DoDataExchange(CDataExchange* pDX) { DDX_Check(pDX, IDC_SHOW_BORDER, m_bShowBorder); }

int CDlgAddTextBox::OnInitDialog() {
  CDialog::OnInitDialog();
  LimitToScanFileLine(*this, {IDC_TEXT});
  if (m_bModify) {
    SetDlgItemText(IDC_TEXT, m_strText);
    SetWindowText("Modify Text Box Text");
  } else {
    // Adding discards any font or border the opener set and starts from DefaultFont with no
    // border. Modifying keeps both and shows the stored text.
    m_lfFont = DefaultFont();
    m_bShowBorder = 0;
  }
  CheckDlgButton(IDC_SHOW_BORDER, m_bShowBorder);
  return 1;
}

void CDlgAddTextBox::OnSelectFont() {
  // The chooser's colour starts at black whatever the text box had.
  CFontDialog dlg(m_lfFont, CF_EFFECTS | CF_SCREENFONTS | CF_TTONLY | CF_SCALABLEONLY | CF_INITTOLOGFONTSTRUCT, 0);
  // Cancelling the chooser leaves the font and the colour unchanged; OK replaces both.
  if (dlg.DoModal() != IDOK) return;
  dlg.GetCurrentFont(m_lfFont);
  m_crColor = dlg.GetColor();
}

void CDlgAddTextBox::OnOK() {
  // The text is read here because DoDataExchange exchanges only the border check box.
  m_strText = GetDlgItemText(IDC_TEXT);
  CDialog::OnOK();
}

}  // namespace tavrin
