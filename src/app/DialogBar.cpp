/*
 * Gives each dialog bar its layout and its file-name edit: one helper builds a label and a
 * read-only edit per template. Switches on the template id pick the result, and any template other
 * than flash or SPI falls to the script bar.
 */
#include "app/DialogBar.h"

#include "app/Resource.h"

namespace tavrin {

namespace {

DialogLayout BarLayout(int nTemplateId, const char* pszLabel, int nEditId) {
  // Wide enough for a file name without its folder, which is all the bars show.
  return DialogLayout{nTemplateId,
                      "",
                      {
                          {IDC_STATIC, ControlKind::Static, pszLabel, 0, 0, 0},
                          {nEditId, ControlKind::Edit, "", 0, 0, 1, 1, 1, CS_READONLY, 32},
                      }};
}

}  // namespace

// Mirrors GetLayout's switch, so the id returned here is always the edit in the layout that bar
// shows.
int CDialogBar::FileNameControl() const {
  switch (m_nTemplateId) {
    case IDD_FLASH_DLGBAR:
      return IDC_FLASH_DATA_FILE;
    case IDD_SPI_DLGBAR:
      return IDC_SPI_DATA_FILE;
    default:
      return IDC_SVF_FILENAME;
  }
}

const DialogLayout& CDialogBar::GetLayout() const {
  // All three are built on the first call and then shared by every bar for the run, whichever
  // template asked first.
  static const DialogLayout script = BarLayout(IDD_SCRIPT_DLGBAR, "SVF Filename:", IDC_SVF_FILENAME);
  static const DialogLayout flash = BarLayout(IDD_FLASH_DLGBAR, "Data File:", IDC_FLASH_DATA_FILE);
  static const DialogLayout spi = BarLayout(IDD_SPI_DLGBAR, "Data File:", IDC_SPI_DATA_FILE);
  switch (m_nTemplateId) {
    case IDD_FLASH_DLGBAR:
      return flash;
    case IDD_SPI_DLGBAR:
      return spi;
    default:
      return script;
  }
}

}  // namespace tavrin
