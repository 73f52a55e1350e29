// The Qt backend's message box shows the whole of its text: a word too long for
// any line, a long path most often, is broken into lines; other text is left as
// it is and wraps as the box has always wrapped it.
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include "QtDialogTestSupport.h"

namespace tavrin {
namespace qt_ui_message_box_test {

using test::BackendGuard;
using test::Later;
using test::WaitFor;

// What the box showed, taken while it was on the screen.
struct Shown {
  QString text;
  bool bWordsFit = false;   // every word of every line within the label's width
  bool bLinesFit = false;   // the label tall enough for all its lines
  bool bLabelInBox = false;
  bool bBoxOnScreen = false;
};

// Takes what the message box open by then shows, and answers it with its first button.
void TakeShown(Shown& shown, bool& bSeen) {
  Later([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(WaitFor([&] { return box->isVisible(); }));
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(box->buttons().isEmpty());
    bSeen = true;
    shown.text = label->text();
    const QFontMetricsF metrics(label->font());
    const QRect area = label->contentsRect();
    shown.bWordsFit = true;
    for (const QString& line : shown.text.split(QLatin1Char('\n')))
      for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > area.width()) shown.bWordsFit = false;
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, area.width(), 100000), Qt::TextWordWrap, shown.text);
    shown.bLinesFit = needed.height() <= area.height();
    shown.bLabelInBox = box->rect().contains(label->geometry());
    shown.bBoxOnScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
    box->buttons().first()->click();
  });
}

Shown ShowMessage(CQtUi& ui, const std::string& text) {
  Shown shown;
  bool bSeen = false;
  TakeShown(shown, bSeen);
  EXPECT_EQ(IDOK, ui.MessageBox(text, "Tavrin", MB_OK | MB_ICONASTERISK));
  EXPECT_TRUE(bSeen);
  return shown;
}

TEST(QtUi, MessageBoxShowsAllOfALongPath) {
  BackendGuard backend;
  const std::string name = std::string(242, 'd') + ".scn";  // 246 bytes
  const std::string text = "Could not open file /tmp/boards/" + name + "\nThe file could not be written.";
  const Shown shown = ShowMessage(backend.Ui(), text);
  EXPECT_TRUE(shown.bWordsFit) << shown.text.toStdString();
  EXPECT_TRUE(shown.bLinesFit);
  EXPECT_TRUE(shown.bLabelInBox);
  EXPECT_TRUE(shown.bBoxOnScreen);
  // Broken after the folder's slash, then where the line is full; nothing else changes.
  EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Could not open file /tmp/boards/\nddd"))) << shown.text.toStdString();
  EXPECT_GT(shown.text.count(QLatin1Char('\n')), 2);
  EXPECT_EQ(QString(shown.text).remove(QLatin1Char('\n')), QString::fromStdString(text).remove(QLatin1Char('\n')));
}

// The file chooser asks its own question before it replaces a file, in a box of Qt's.
TEST(QtUi, ChoosersMessageBoxShowsAllOfALongName) {
  BackendGuard backend;
  const QString name = QString(251, QLatin1Char('b')) + QStringLiteral(".scn");  // 255 bytes
  const QString text = name + QStringLiteral(" already exists.\nDo you want to replace it?");
  Shown shown;
  bool bSeen = false;
  TakeShown(shown, bSeen);
  QMessageBox::warning(nullptr, QStringLiteral("Save Scan File As"), text, QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(bSeen);
  EXPECT_TRUE(shown.bWordsFit) << shown.text.toStdString();
  EXPECT_TRUE(shown.bLinesFit);
  EXPECT_TRUE(shown.bLabelInBox);
  EXPECT_TRUE(shown.bBoxOnScreen);
  EXPECT_TRUE(shown.text.endsWith(QStringLiteral(".scn already exists.\nDo you want to replace it?")));
  EXPECT_EQ(QString(shown.text).remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
}

TEST(QtUi, MessageBoxLeavesOrdinaryTextAsItIs) {
  BackendGuard backend;
  const std::string rows[] = {
      "Could not open file /tmp/boards/board.scn\nCheck if file is Read-only.",
      // Many words, longer than the box is wide: wrapped at the blanks, as ever.
      "The device you are trying to add has a package that is not in the package list, so its pins cannot "
      "be drawn. Use the Package Builder to add the package, then add the device again. The scan chain "
      "is left as it was before the command.",
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(text);
    const Shown shown = ShowMessage(backend.Ui(), text);
    EXPECT_EQ(QString::fromStdString(text), shown.text);
    EXPECT_TRUE(shown.bWordsFit);
    EXPECT_TRUE(shown.bLinesFit);
    EXPECT_TRUE(shown.bLabelInBox);
    EXPECT_TRUE(shown.bBoxOnScreen);
  }
}

}  // namespace qt_ui_message_box_test
}  // namespace tavrin
