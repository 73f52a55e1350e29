#pragma once
// The help window: shows the page of a help context from the help folder and
// follows the links between pages. A context without a page shows a plain note.
#include <QWidget>

class QTextBrowser;
class QUrl;

namespace tavrin {

class CHelpWindow : public QWidget {
  Q_OBJECT
 public:
  // folder: absolute path of the help pages' folder.
  CHelpWindow(const QString& folder, QWidget* parent);

  void ShowContext(unsigned context);
  // What is shown now: the page's file, empty for the no-page note.
  QString CurrentPage() const { return m_strPage; }
  QString CurrentText() const;

 private:
  void OnLink(const QUrl& url);

  QString m_strFolder;
  QString m_strPage;
  QTextBrowser* m_pBrowser;
};

}  // namespace tavrin
