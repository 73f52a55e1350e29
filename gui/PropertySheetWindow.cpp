#include "PropertySheetWindow.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogBuilder.h"
#include "QtStrings.h"

namespace tavrin {

CPropertySheetWindow::CPropertySheetWindow(CPropertySheet& sheet, QWidget* parent)
    : QDialog(parent), m_sheet(sheet), m_pTabs(new QTabWidget(this)) {
  setModal(true);
  setWindowTitle(ToQString(sheet.Caption()));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(m_pTabs);

  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    CPropertyPage* page = sheet.GetPage(i);
    auto* pageWidget = new QWidget;
    auto* builder = new CDialogBuilder(*page, pageWidget);
    m_builders.push_back(builder);
    m_pTabs->addTab(pageWidget, ToQString(page->GetLayout().title));
    m_pTabs->setTabEnabled(i, sheet.IsPageEnabled(i));
    builder->SetTitleHandler([this, i, page] {
      if (!page->Title().empty()) m_pTabs->setTabText(i, ToQString(page->Title()));
    });
  }

  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  layout->addWidget(buttons);
  connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, [this] {
    if (!m_sheet.IsEnded()) m_sheet.PressOK();
  });
  connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, [this] { reject(); });
  connect(buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, this, [this] {
    if (CPropertyPage* page = m_sheet.GetActivePage(); page && !m_sheet.IsEnded())
      page->Notify(IDHELP, BN_CLICKED);
  });
  connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) { TabChosen(index); });
}

CPropertySheetWindow::~CPropertySheetWindow() { Detach(); }

CDialogBuilder* CPropertySheetWindow::PageBuilder(int index) const {
  return index >= 0 && index < static_cast<int>(m_builders.size()) ? m_builders[static_cast<size_t>(index)]
                                                                   : nullptr;
}

int CPropertySheetWindow::Run() {
  m_sheet.AttachWindow(this);
  m_bAttached = true;
  // Pages not shown yet mirror their model when the sheet first activates them.
  for (CDialogBuilder* builder : m_builders) builder->Attach();
  m_sheet.Begin();
  KeepSize();
  if (!m_sheet.IsEnded()) exec();
  Detach();
  return m_sheet.Result();
}

void CPropertySheetWindow::Detach() {
  if (!m_bAttached) return;
  m_bAttached = false;
  for (CDialogBuilder* builder : m_builders) builder->Detach();
  m_sheet.AttachWindow(nullptr);
}

void CPropertySheetWindow::ActivePageChanged() {
  // A page's model is complete only once the sheet has created it.
  if (CDialogBuilder* builder = PageBuilder(m_sheet.GetActiveIndex())) builder->MirrorAll();
  ShowActiveTab();
  KeepSize();
}

// A sheet keeps the size of its largest page: a page whose model hides some
// of its controls when first shown must not shrink the window under the user.
void CPropertySheetWindow::KeepSize() { m_pTabs->setMinimumSize(m_pTabs->minimumSize().expandedTo(m_pTabs->sizeHint())); }

void CPropertySheetWindow::ShowActiveTab() {
  int active = m_sheet.GetActiveIndex();
  if (active < 0 || m_pTabs->currentIndex() == active) return;
  m_bSwitching = true;
  m_pTabs->setCurrentIndex(active);
  m_bSwitching = false;
}

void CPropertySheetWindow::TabChosen(int index) {
  if (m_bSwitching || !m_bAttached || m_sheet.IsEnded() || index == m_sheet.GetActiveIndex()) return;
  // The tab has already turned, but nothing of the chosen page was drawn yet:
  // the page in front goes back before it is asked to be left, so that its
  // refusal shows over it. A page that agrees brings the chosen one forward.
  ShowActiveTab();
  m_sheet.SetActivePage(index);
}

void CPropertySheetWindow::TitleChanged() { setWindowTitle(ToQString(m_sheet.Caption())); }

void CPropertySheetWindow::SheetEnded() {
  for (CDialogBuilder* builder : m_builders) builder->SetInputEnabled(false);
  done(m_sheet.Result());
}

void CPropertySheetWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  if (m_bAttached) m_sheet.OnHelpInfo();
  event->accept();
}

void CPropertySheetWindow::reject() {
  if (!m_bAttached || m_sheet.IsEnded()) {
    QDialog::reject();
    return;
  }
  m_sheet.PressCancel();
}

}  // namespace tavrin
