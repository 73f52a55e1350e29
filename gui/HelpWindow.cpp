/*
 * A top-level help window that shows help pages, chosen by context number, from one folder, and
 * puts a plain note in their place when a context's page file is missing. Clicked links are mapped
 * back to a context through the page's file name and shown the same way, so a link and a context
 * reach a page alike.
 */
#include "HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "QtStrings.h"
#include "app/HelpFile.h"

namespace tavrin {

CHelpWindow::CHelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_strFolder(folder), m_pBrowser(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Tavrin Help"));
  // Qt deletes the window once it closes, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  // Links go through OnLink, so that a missing page shows the same note as a missing topic.
  m_pBrowser->setOpenLinks(false);
  connect(m_pBrowser, &QTextBrowser::anchorClicked, this, &CHelpWindow::OnLink);

  auto* contents = new QPushButton(QStringLiteral("Contents"), this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(contents, &QPushButton::clicked, this, [this] { ShowContext(0); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pBrowser);
  layout->addLayout(buttons);
  resize(640, 560);
}

void CHelpWindow::ShowContext(unsigned context) {
  const QString path = QDir(m_strFolder).absoluteFilePath(ToQString(CHelpFile::PageName(context)));
  // Only an existing regular file is loaded; otherwise m_strPage is cleared, so CurrentPage
  // reports the note as empty.
  if (QFileInfo(path).isFile()) {
    m_strPage = path;
    m_pBrowser->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
  } else {
    m_strPage.clear();
    m_pBrowser->setPlainText(ToQString(CHelpFile::NoPageText(context)));
  }
}

QString CHelpWindow::CurrentText() const { return m_pBrowser->toPlainText(); }

void CHelpWindow::OnLink(const QUrl& url) {
  unsigned context = 0;
  // Only the link's file name counts; a name that maps to no context leaves the current page
  // shown.
  if (CHelpFile::ContextOfPage(ToStdString(QFileInfo(url.path()).fileName()), context)) ShowContext(context);
}

}  // namespace tavrin
