#include "QtUi.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "DialogBuilder.h"
#include "DialogWindow.h"
#include "FileKindIconProvider.h"
#include "HelpWindow.h"
#include "LongWords.h"
#include "PropertySheetWindow.h"
#include "QtStrings.h"
#include "QtTextService.h"
#include "app/HelpFile.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

// Font sizes in the chooser are points; the records hold pixels at the 96 dpi the
// data files were written for.
constexpr double kRecordDpi = 96.0;

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
COLORREF FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

int ResultOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    default: return IDCANCEL;
  }
}

// "BSDL Files (*.bsd)" with "*.bsd;*.bsdl" becomes "BSDL Files (*.bsd *.bsdl)": Qt
// reads the patterns from the parentheses, and "*.*" must also match names without a dot.
QString ToNameFilter(const CFileDialog::FilterEntry& entry) {
  QString description = ToQString(entry.description).trimmed();
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
  description.remove(trailingPatterns);
  QStringList patterns;
  for (const QString& pattern : ToQString(entry.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    QString p = pattern.trimmed();
    patterns << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
  }
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  if (description.isEmpty()) description = patterns.join(QLatin1Char(' '));
  return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The program's own chooser, never the platform's, so that it takes the icon
// provider given; the folder (none: the working folder) is listed once the
// provider is in place.
void PrepareChooser(QFileDialog& chooser, QAbstractFileIconProvider& icons, const QString& folder) {
  chooser.setOption(QFileDialog::DontUseNativeDialog, true);
  chooser.setIconProvider(&icons);
  if (!folder.isEmpty()) chooser.setDirectory(folder);
}

// The chooser adds the default extension as given, in upper case, and looks for
// that exact name; on a case-sensitive file system "Demo" would then miss the
// listed "Demo.scn". Open opens the listed file instead; Save keeps the name.
class CFileChooser : public QFileDialog {
 public:
  CFileChooser(QWidget* parent, const QString& title, std::string strDefExt)
      : QFileDialog(parent, title), m_strDefExt(std::move(strDefExt)) {}

  // The file opened in place of the chooser's own choice; empty when that stands.
  const std::string& MatchedPath() const { return m_strMatched; }

 protected:
  void accept() override {
    m_strMatched.clear();
    if (std::optional<std::string> strPath = CaseBlindMatch()) {
      m_strMatched = *strPath;
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }

 private:
  std::optional<std::string> CaseBlindMatch() {
    if (acceptMode() != AcceptOpen) return std::nullopt;
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QStringList files = selectedFiles();
    // Several quoted names are the chooser's own business.
    if (!edit || edit->text().contains(QLatin1Char('"')) || files.size() != 1) return std::nullopt;
    // A folder, or a file of the chooser's own name, it handles as ever.
    const QFileInfo chosen(files.first());
    if (chosen.exists()) return std::nullopt;
    const std::string strFolder = ToStdPath(chosen.absolutePath());
    const std::string strTyped = ToStdPath(QFileInfo(edit->text()).fileName());
    std::optional<std::string> strName = OpenDialogFileName(ListFolder(strFolder), strTyped, m_strDefExt);
    if (!strName || *strName == ToStdPath(chosen.fileName())) return std::nullopt;
    return (std::filesystem::path(strFolder) / *strName).string();
  }

  std::string m_strDefExt;
  std::string m_strMatched;
};

// The widest Qt lets a message box grow before it cuts its text at the right
// edge: what is left of the screen beside a margin, or the whole of a small one.
int MessageBoxWidthLimit(const QWidget& box) {
  const QScreen* screen = box.screen();
  const int nScreen = screen ? screen->availableGeometry().width() : 1024;
  return nScreen <= 1024 ? nScreen : std::min(nScreen - 480, 1000);
}

// A word that runs past the widest line the box can hold, a long path most
// often, is broken so that all of it shows.
void FitLongWords(QMessageBox& box) {
  if (box.textFormat() == Qt::RichText || (box.textFormat() == Qt::AutoText && Qt::mightBeRichText(box.text())))
    return;
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label || !box.layout()) return;
  // Unchanged, the sizes the label worked out before it showed still hold.
  if (label->wordWrap()) label->setWordWrap(false);
  // All but the text's own width: margins, icon, spacing.
  const int nBeside = box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
  // A pixel spare for the rounding of the label's own layout.
  const qreal nWidth = MessageBoxWidthLimit(box) - nBeside - 2;
  if (nWidth <= 0) return;
  const QString shown = BreakLongWords(box.text(), QFontMetricsF(label->font()), nWidth);
  // The box sizes itself to its label as it shows, just after this.
  if (shown != box.text()) label->setText(shown);
}

// Fits every message box as it comes on the screen: the program's own and those
// of Qt's choosers, whose question before a file is replaced names the file.
class CMessageBoxFitter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched)) FitLongWords(*box);
    return false;
  }
};

}  // namespace

CQtUi::CQtUi()
    : m_pTimerOwner(std::make_unique<QObject>()),
      m_pMessageBoxFitter(std::make_unique<CMessageBoxFitter>()),
      m_strHelpFolder(QDir::current().absoluteFilePath(ToQString(CHelpFile::kFolder))) {
  if (qApp) qApp->installEventFilter(m_pMessageBoxFitter.get());
}

CQtUi::~CQtUi() {
  delete m_pHelpWindow.data();
  for (auto& [dialog, window] : m_modeless) {
    if (!window) continue;
    window->Builder().Detach();
    delete window.data();
  }
  m_modeless.clear();
  m_timers.clear();
  m_pTimerOwner.reset();
  while (m_nWaitCursors > 0) EndWaitCursor();
}

void CQtUi::SetStatusHandler(std::function<void(int, const std::string&)> handler) {
  m_fnStatus = std::move(handler);
}

void CQtUi::SetHelpHandler(std::function<void(unsigned)> handler) { m_fnHelp = std::move(handler); }

QWidget* CQtUi::DialogParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (m_pMainWindow) return m_pMainWindow;
  return QApplication::activeWindow();
}

// ---- Message boxes -----------------------------------------------------------------

int CQtUi::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
  using Button = QMessageBox::StandardButton;
  std::vector<Button> buttons;
  Button escape = QMessageBox::Cancel;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    // Without a Cancel button, Escape takes the answer that stops: Abort.
    case MB_ABORTRETRYIGNORE:
      buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
      escape = QMessageBox::Abort;
      break;
    case MB_YESNOCANCEL: buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO:
      buttons = {QMessageBox::Yes, QMessageBox::No};
      escape = QMessageBox::No;
      break;
    case MB_RETRYCANCEL: buttons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default:
      buttons = {QMessageBox::Ok};
      escape = QMessageBox::Ok;
      break;
  }

  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONASTERISK: icon = QMessageBox::Information; break;
    default: break;
  }

  QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::NoButton, DialogParent());
  box.setTextFormat(Qt::PlainText);
  for (Button button : buttons) box.addButton(button);
  size_t defaultIndex = (type & MB_DEFMASK) >> 8;
  if (defaultIndex >= buttons.size()) defaultIndex = 0;
  box.setDefaultButton(buttons[defaultIndex]);
  box.setEscapeButton(escape);
  if (!m_bRefuseDialogs) box.exec();
  QAbstractButton* clicked = box.clickedButton();
  return ResultOf(clicked ? box.standardButton(clicked) : escape);
}

// ---- Dialogs -----------------------------------------------------------------------

int CQtUi::RunModal(CDialog& dialog) {
  if (m_bRefuseDialogs) return IDCANCEL;
  // The window is attached before the dialog initialises, so that focus and texts
  // its OnInitDialog sets reach the widgets. A parent that goes away during the run
  // takes the window with it; the guard sees that.
  QPointer<CDialogWindow> window = new CDialogWindow(dialog, true, DialogParent());
  window->Builder().Attach();
  dialog.PrepareModal();
  if (window) window->Builder().MirrorAll();
  if (window && !dialog.IsEnded()) window->exec();
  int result = dialog.Result();
  if (window) {
    window->Builder().Detach();
    delete window.data();
  }
  return result;
}

void CQtUi::ShowModeless(CDialog& dialog) {
  auto it = m_modeless.find(&dialog);
  if (it != m_modeless.end() && it->second) {
    it->second->Builder().MirrorAll();
    return;
  }
  QWidget* parent = m_pMainWindow ? m_pMainWindow.data() : DialogParent();
  auto* window = new CDialogWindow(dialog, false, parent);
  m_modeless[&dialog] = window;
  window->Builder().Attach();
  window->SyncTitle();
}

void CQtUi::DestroyModeless(CDialog& dialog) {
  auto it = m_modeless.find(&dialog);
  if (it == m_modeless.end()) return;
  QPointer<CDialogWindow> window = it->second;
  m_modeless.erase(it);
  if (!window) return;
  window->Builder().Detach();
  window->hide();
  // A handler running inside this very window needs it until it returns. Any other
  // request deletes it now: a deferred deletion waits for the event loop the
  // request came from, and a command that opens one window after another (View
  // Prom's progress window, page after page) would keep every one of them.
  if (window->Builder().IsHandling())
    window->deleteLater();
  else
    delete window.data();
}

int CQtUi::RunPropertySheet(CPropertySheet& sheet) {
  if (m_bRefuseDialogs) return IDCANCEL;
  QPointer<CPropertySheetWindow> window = new CPropertySheetWindow(sheet, DialogParent());
  int result = window->Run();
  delete window.data();
  return result;
}

// ---- Common dialogs ----------------------------------------------------------------

bool CQtUi::RunFileDialog(CFileDialog& dialog) {
  if (m_bRefuseDialogs) return false;
  bool open = dialog.m_bOpenFileDialog != 0;
  QString title = dialog.m_strTitle.empty() ? (open ? QObject::tr("Open") : QObject::tr("Save As"))
                                            : ToQString(dialog.m_strTitle);
  QString folder = dialog.m_strInitialDir.empty() ? QDir::currentPath() : ToQPath(dialog.m_strInitialDir);
  CFileKindIconProvider icons;
  CFileChooser chooser(DialogParent(), title, dialog.m_strDefExt);
  PrepareChooser(chooser, icons, folder);
  chooser.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  chooser.setFileMode(open && (dialog.m_nFlags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                     : QFileDialog::AnyFile);
  if (!open && !(dialog.m_nFlags & OFN_OVERWRITEPROMPT))
    chooser.setOption(QFileDialog::DontConfirmOverwrite, true);

  QStringList filters;
  for (const CFileDialog::FilterEntry& entry : dialog.Filters()) filters << ToNameFilter(entry);
  if (!filters.isEmpty()) {
    chooser.setNameFilters(filters);
    int index = std::clamp(dialog.m_nFilterIndex, 1, static_cast<int>(filters.size())) - 1;
    chooser.selectNameFilter(filters[index]);
  }
  QString suffix = ToQString(dialog.m_strDefExt);
  while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  if (!suffix.isEmpty()) chooser.setDefaultSuffix(suffix);
  if (!dialog.m_strFileName.empty()) chooser.selectFile(ToQPath(dialog.m_strFileName));

  if (chooser.exec() != QDialog::Accepted) return false;
  QStringList chosen = chooser.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
  dialog.m_strPath = chooser.MatchedPath().empty() ? ToStdPath(chosen.first()) : chooser.MatchedPath();
  if (qsizetype index = filters.indexOf(chooser.selectedNameFilter()); index >= 0)
    dialog.m_nFilterIndex = static_cast<int>(index) + 1;
  return true;
}

bool CQtUi::BrowseForFolder(const std::string& title, const std::string& initialDir, std::string& chosen) {
  if (m_bRefuseDialogs) return false;
  CFileKindIconProvider icons;
  QFileDialog chooser(DialogParent(), ToQString(title));
  PrepareChooser(chooser, icons, ToQPath(initialDir));
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly, true);
  if (chooser.exec() != QDialog::Accepted) return false;
  const QStringList folders = chooser.selectedFiles();
  if (folders.isEmpty() || folders.first().isEmpty()) return false;
  chosen = ToStdPath(folders.first());
  return true;
}

bool CQtUi::RunFontDialog(CFontDialog& dialog) {
  if (m_bRefuseDialogs) return false;
  QDialog box(DialogParent());
  box.setWindowTitle(QObject::tr("Font"));
  auto* layout = new QVBoxLayout(&box);

  // Qt's chooser embedded as a widget, so that the colour can sit beside it.
  auto* chooser = new QFontDialog(&box);
  QFontDialog::FontDialogOptions options = QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog;
  if (dialog.m_nFlags & (CF_SCALABLEONLY | CF_TTONLY)) options |= QFontDialog::ScalableFonts;
  chooser->setOptions(options);
  chooser->setWindowFlags(Qt::Widget);
  layout->addWidget(chooser);
  QFont initial = CQtTextService::ToQFont(dialog.m_lf);
  initial.setPointSize(std::max(1, static_cast<int>(std::lround(FontPixelHeight(dialog.m_lf) * 72.0 / kRecordDpi))));
  chooser->setCurrentFont(initial);
  // Only what the user changes goes back: the record keeps its own face name when
  // the screen shows a substitute, and its own height form when the size stays.
  const QFont shown = chooser->currentFont();
  // Escape inside the embedded chooser closes only the chooser; it means the whole box.
  QObject::connect(chooser, &QDialog::rejected, &box, &QDialog::reject);

  COLORREF color = dialog.m_color;
  bool effects = (dialog.m_nFlags & CF_EFFECTS) != 0;
  if (effects) {
    auto* row = new QHBoxLayout;
    auto* colorButton = new QPushButton(QObject::tr("&Color..."), &box);
    auto showColor = [colorButton, &color] {
      QPixmap swatch(24, 14);
      swatch.fill(ToQColor(color));
      colorButton->setIcon(QIcon(swatch));
      colorButton->setIconSize(swatch.size());
    };
    showColor();
    QObject::connect(colorButton, &QPushButton::clicked, &box, [&box, &color, showColor] {
      QColor picked = QColorDialog::getColor(ToQColor(color), &box, QObject::tr("Color"));
      if (!picked.isValid()) return;
      color = FromQColor(picked);
      showColor();
    });
    row->addWidget(colorButton);
    row->addStretch(1);
    layout->addLayout(row);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  layout->addWidget(buttons);

  if (box.exec() != QDialog::Accepted) return false;

  QFont chosen = chooser->currentFont();
  LOGFONT lf = dialog.m_lf;
  if (chosen.family() != shown.family()) lf.SetFaceName(CQtTextService::RecordFaceName(chosen.family()));
  if (chosen.pointSize() != shown.pointSize() && chosen.pointSize() > 0)
    lf.lfHeight = -static_cast<int>(std::lround(chosen.pointSizeF() * kRecordDpi / 72.0));
  if (chosen.weight() != shown.weight()) lf.lfWeight = chosen.weight();
  if (chosen.italic() != shown.italic()) lf.lfItalic = chosen.italic() ? 1 : 0;
  if (chosen.underline() != shown.underline()) lf.lfUnderline = chosen.underline() ? 1 : 0;
  if (chosen.strikeOut() != shown.strikeOut()) lf.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
  dialog.m_lf = lf;
  if (effects) dialog.m_color = color;
  return true;
}

bool CQtUi::RunColorDialog(CColorDialog& dialog) {
  if (m_bRefuseDialogs) return false;
  QColorDialog chooser(ToQColor(dialog.m_color), DialogParent());
  if (chooser.exec() != QDialog::Accepted) return false;
  dialog.m_color = FromQColor(chooser.selectedColor());
  return true;
}

// ---- Cursor, sound, status, help, timers, exit -------------------------------------------

void CQtUi::BeginWaitCursor() {
  ++m_nWaitCursors;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtUi::EndWaitCursor() {
  if (m_nWaitCursors == 0) return;
  --m_nWaitCursors;
  QApplication::restoreOverrideCursor();
}

void CQtUi::MessageBeep(unsigned) { QApplication::beep(); }

void CQtUi::SetStatusText(int pane, const std::string& text) {
  if (m_fnStatus) m_fnStatus(pane, text);
}

void CQtUi::ShowHelp(unsigned context) {
  if (m_fnHelp) {
    m_fnHelp(context);
    return;
  }
  // A help window opened over a modal dialog must belong to it, or the dialog blocks it.
  QWidget* parent = DialogParent();
  if (m_pHelpWindow && m_pHelpWindow->parentWidget() != parent) delete m_pHelpWindow.data();
  if (!m_pHelpWindow) m_pHelpWindow = new CHelpWindow(m_strHelpFolder, parent);
  m_pHelpWindow->ShowContext(context);
  m_pHelpWindow->show();
  m_pHelpWindow->raise();
  m_pHelpWindow->activateWindow();
}

void CQtUi::StartTimer(int key, unsigned elapseMs) {
  QTimer*& timer = m_timers[key];
  if (!timer) {
    timer = new QTimer(m_pTimerOwner.get());
    QObject::connect(timer, &QTimer::timeout, timer, [this, key] {
      if (m_nPaintingNow == 0) FireTimer(key);
    });
  }
  timer->start(static_cast<int>(std::min<unsigned>(elapseMs, INT_MAX)));
}

void CQtUi::StopTimer(int key) {
  auto it = m_timers.find(key);
  if (it == m_timers.end()) return;
  it->second->stop();
  // The timer may be the one whose tick is running now.
  it->second->deleteLater();
  m_timers.erase(it);
}

unsigned CQtUi::TrackPopupMenu(const std::vector<PopupMenuItem>& items) {
  if (m_bRefuseDialogs) return 0;
  QMenu menu(DialogParent());
  for (const PopupMenuItem& item : items) {
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(ToQString(item.text));
    action->setEnabled(item.enabled);
    action->setData(item.id);
  }
  QAction* chosen = menu.exec(QCursor::pos());
  return chosen ? chosen->data().toUInt() : 0;
}

void CQtUi::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void CQtUi::PaintWindowsNow() {
  ++m_nPaintingNow;
  // The dialogs' model changes reach their widgets in posted events, and a
  // run started from a posted event would not see them delivered by the loop.
  QCoreApplication::sendPostedEvents();
  // Window-system events only: exposures, maps and the paints they ask for.
  // Input stays queued until the run is over, and no timer may tick: a tick
  // would scan the chain in the middle of the run's own scans.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                  QEventLoop::X11ExcludeTimers);
  --m_nPaintingNow;
}

void CQtUi::ExitProgram(int code) {
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace tavrin
