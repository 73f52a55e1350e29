/*
 * Builds the Window Size/Position page from two group boxes, size and position, each holding four
 * labelled numeric edits, plus a Set as Default button. The message map sends that button's click
 * to OnSetAsDefault. DoDataExchange moves the eight integer members to and from their edits and
 * checks each one against 0 to kMaxValue. OnSetAsDefault reads the screen through that exchange,
 * copies the four current values into the defaults, and then writes only the default edits back.
 */
#include "app/ConfigPrefWindowP5.h"

namespace tavrin {

const DialogLayout& CConfigPrefWindowP5::GetLayout() const {
  // Built on the first call and shared by every instance, so the returned reference stays valid
  // for the rest of the run. Each edit shares its group and its first position number with the
  // label just before it, which pairs labels and edits row by row.
  static const DialogLayout layout{
      IDD,
      "Window Size/Position",
      {
          {IDC_SIZE_GROUP, ControlKind::GroupBox, "Window Size", 0, 0, 0},
          {IDC_STATIC, ControlKind::Static, "Current Height:", IDC_SIZE_GROUP, 0, 0},
          {IDC_CURRENT_HEIGHT, ControlKind::Edit, "", IDC_SIZE_GROUP, 0, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Current Width:", IDC_SIZE_GROUP, 1, 0},
          {IDC_CURRENT_WIDTH, ControlKind::Edit, "", IDC_SIZE_GROUP, 1, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Default Height:", IDC_SIZE_GROUP, 2, 0},
          {IDC_DEFAULT_HEIGHT, ControlKind::Edit, "", IDC_SIZE_GROUP, 2, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Default Width:", IDC_SIZE_GROUP, 3, 0},
          {IDC_DEFAULT_WIDTH, ControlKind::Edit, "", IDC_SIZE_GROUP, 3, 1, 1, 1, CS_NUMBER, 6},
          {IDC_POSITION_GROUP, ControlKind::GroupBox, "Window Position", 0, 0, 1},
          {IDC_STATIC, ControlKind::Static, "Current X:", IDC_POSITION_GROUP, 0, 0},
          {IDC_CURRENT_X, ControlKind::Edit, "", IDC_POSITION_GROUP, 0, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Current Y:", IDC_POSITION_GROUP, 1, 0},
          {IDC_CURRENT_Y, ControlKind::Edit, "", IDC_POSITION_GROUP, 1, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Default X:", IDC_POSITION_GROUP, 2, 0},
          {IDC_DEFAULT_X, ControlKind::Edit, "", IDC_POSITION_GROUP, 2, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Default Y:", IDC_POSITION_GROUP, 3, 0},
          {IDC_DEFAULT_Y, ControlKind::Edit, "", IDC_POSITION_GROUP, 3, 1, 1, 1, CS_NUMBER, 6},
          {IDC_SET_AS_DEFAULT, ControlKind::PushButton, "Set as Default", 0, 1, 0, 1, 2},
      },
  };
  return layout;
}

// One entry: a click on the Set as Default button calls OnSetAsDefault on this page.
const CDialog::MessageMap& CConfigPrefWindowP5::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SET_AS_DEFAULT, BN_CLICKED, &CConfigPrefWindowP5::OnSetAsDefault),
  };
  return map;
}

void CConfigPrefWindowP5::DoDataExchange(CDataExchange* pDX) {
  // The same lambda serves both directions; the range check only matters when the values are being
  // saved from the edits.
  const auto exchange = [pDX](int nId, int& nValue) {
    DDX_Text(pDX, nId, nValue);
    // Both ends are inclusive: 0 and 10000 pass, while a typed 10001 or -5 makes the exchange
    // fail, so the UpdateData call in OnSetAsDefault returns false.
    DDV_MinMaxInt(pDX, nValue, 0, kMaxValue);
  };
  exchange(IDC_CURRENT_HEIGHT, m_nCurrentHeight);
  exchange(IDC_CURRENT_WIDTH, m_nCurrentWidth);
  exchange(IDC_DEFAULT_HEIGHT, m_nDefaultWindowHeight);
  exchange(IDC_DEFAULT_WIDTH, m_nDefaultWindowWidth);
  exchange(IDC_CURRENT_X, m_nCurrentX);
  exchange(IDC_CURRENT_Y, m_nCurrentY);
  exchange(IDC_DEFAULT_X, m_nDefaultWindowX);
  exchange(IDC_DEFAULT_Y, m_nDefaultWindowY);
}

void CConfigPrefWindowP5::OnSetAsDefault() {
  // The user means the values on screen, typed ones included.
  if (!UpdateData(1)) return;
  // The copy goes member to member, so the defaults get exactly the values that just passed the
  // range check.
  m_nDefaultWindowX = m_nCurrentX;
  m_nDefaultWindowY = m_nCurrentY;
  m_nDefaultWindowWidth = m_nCurrentWidth;
  m_nDefaultWindowHeight = m_nCurrentHeight;
  // Only the four default edits are rewritten, so the current edits keep what the user typed.
  SetDlgItemInt(IDC_DEFAULT_X, m_nDefaultWindowX);
  SetDlgItemInt(IDC_DEFAULT_Y, m_nDefaultWindowY);
  SetDlgItemInt(IDC_DEFAULT_WIDTH, m_nDefaultWindowWidth);
  SetDlgItemInt(IDC_DEFAULT_HEIGHT, m_nDefaultWindowHeight);
}

}  // namespace tavrin
