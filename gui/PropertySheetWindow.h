#pragma once
// The window of a property sheet: one tab per page, each page filled by the generic
// builder, and the sheet's OK, Cancel and Help buttons. The sheet decides whether a
// page may be left and whether OK ends it; the tabs follow its answer. F1 goes to
// the sheet, which asks the page in front.
#include <vector>

#include <QDialog>

#include "platform/Dialog.h"

class QTabWidget;

namespace tavrin {

class CDialogBuilder;

class CPropertySheetWindow : public QDialog, public ISheetWindow {
  Q_OBJECT
 public:
  CPropertySheetWindow(CPropertySheet& sheet, QWidget* parent);
  ~CPropertySheetWindow() override;

  // Begins the sheet and runs it until it ends; returns its result.
  int Run();
  CDialogBuilder* PageBuilder(int index) const;

  void ActivePageChanged() override;
  void SheetEnded() override;
  void TitleChanged() override;

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void TabChosen(int index);
  void ShowActiveTab();
  void KeepSize();
  void Detach();

  CPropertySheet& m_sheet;
  QTabWidget* m_pTabs;
  std::vector<CDialogBuilder*> m_builders;  // children of the page widgets
  bool m_bSwitching = false;
  bool m_bAttached = false;
};

}  // namespace tavrin
