/*
 * Lays out the missing-data-file warning and wires Select Data File to a handler that records the
 * choice and closes with IDOK, so OK and that button end the dialog the same way.
 */
#include "flash/spi/DlgFlashSpiNoDataFile.h"

#include "app/DialogBitmaps.h"

namespace tavrin {

const DialogLayout& CDlgFlashSpiNoDataFile::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_WARNING_ICON, ControlKind::Picture, kWarningIconFile, 0, 0, 0},
          {IDC_STATIC, ControlKind::Static,
           "You must select an SPI Flash Data File before running SPI Flash Program.", 0, 0, 1, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 1, 1, 1, CS_DEFAULT},
          {IDC_SELECT_DATA_FILE, ControlKind::PushButton, "Select Data File", 0, 1, 2},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 3},
      },
      DialogFrame::Popup};
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiNoDataFile::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SELECT_DATA_FILE, BN_CLICKED, &CDlgFlashSpiNoDataFile::OnSelectDataFile),
  };
  return map;
}

void CDlgFlashSpiNoDataFile::OnSelectDataFile() {
  // Both buttons return IDOK, so this flag is the only way the caller can tell Select Data File
  // from OK.
  m_bSelectDataFile = 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
