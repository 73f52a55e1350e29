// Fields with a limit, typed into and pasted into through the builder's widgets:
// the text stays in the order typed, the cursor where it was, and a limit counts
// what the dialog counts, never cutting a character in two.
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "QtDialogTestSupport.h"
#include "QtTestEnvironment.h"
#include "objects/dialogs/DlgAddDIPSwitch.h"
#include "script/DlgSvfAddPrompt.h"

namespace tavrin {
namespace dialog_builder_limits_test {

using test::BackendGuard;
using test::Later;
using test::WidgetOf;

const QString kAcute = QString(QChar(0xE9));

// Keys as a keyboard with the letter on it sends them; QTest spells only ASCII.
void Type(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 0x80) QTest::keyClick(widget, ch.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Eacute, QString(ch), Qt::NoModifier);
  }
}

void MoveCursor(QPlainTextEdit* plain, int position) {
  QTextCursor cursor = plain->textCursor();
  cursor.setPosition(position);
  plain->setTextCursor(cursor);
}

TEST(DialogBuilder, MultiLineFieldStopsAtItsLimitWithoutScramblingTheText) {
  BackendGuard backend;
  using D = CDlgSvfAddPrompt;
  D dialog;
  const QString strFirst80 = QStringLiteral("abcdefghij").repeated(8);
  Later([&] {
    auto* plain = WidgetOf<QPlainTextEdit>(dialog, D::IDC_TEXT);
    ASSERT_NE(plain, nullptr);
    plain->setFocus();

    // Keys past the 80th change nothing, and the cursor stays at the end.
    Type(plain, strFirst80 + QStringLiteral("VWXYZ"));
    EXPECT_EQ(strFirst80, plain->toPlainText());
    EXPECT_EQ(80, plain->textCursor().position());
    EXPECT_EQ(strFirst80.toStdString(), dialog.GetDlgItemText(D::IDC_TEXT));

    // Nor in the middle of the text.
    MoveCursor(plain, 10);
    Type(plain, QStringLiteral("Q"));
    EXPECT_EQ(strFirst80, plain->toPlainText());
    EXPECT_EQ(10, plain->textCursor().position());

    // A paste into room for five keeps its first five, where it went.
    MoveCursor(plain, 80);
    for (int i = 0; i < 5; ++i) QTest::keyClick(plain, Qt::Key_Backspace);
    MoveCursor(plain, 5);
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    plain->paste();
    const QString strPasted = strFirst80.left(5) + QStringLiteral("01234") + strFirst80.mid(5, 70);
    EXPECT_EQ(strPasted, plain->toPlainText());
    EXPECT_EQ(10, plain->textCursor().position());
    EXPECT_EQ(strPasted.toStdString(), dialog.GetDlgItemText(D::IDC_TEXT));

    // The limit counts characters, not the bytes the dialog keeps them in.
    plain->selectAll();
    QTest::keyClick(plain, Qt::Key_Delete);
    Type(plain, kAcute.repeated(81));
    EXPECT_EQ(kAcute.repeated(80), plain->toPlainText());
    EXPECT_EQ(80, plain->textCursor().position());
    WidgetOf<QPushButton>(dialog, IDOK)->click();
  });
  ASSERT_EQ(IDOK, dialog.DoModal());
  EXPECT_EQ(kAcute.repeated(80).toStdString(), dialog.m_strText);
}

// An object's label counts the bytes of its scan-file line: an accented letter
// that would pass the last byte is refused whole, a letter that fits is taken.
TEST(DialogBuilder, SingleLineFieldCountsTheBytesItsFileLineHolds) {
  BackendGuard backend;
  CDlgAddDIPSwitch dialog;
  dialog.m_strLabel = std::string(4996, 'x');
  const QString strOld = QString(4996, QLatin1Char('x'));
  Later([&] {
    auto* line = WidgetOf<QLineEdit>(dialog, CDlgAddDIPSwitch::IDC_NAME);
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->setCursorPosition(2);
    // Room for three bytes: the first of two pasted letters, then one ASCII key.
    QApplication::clipboard()->setText(kAcute + kAcute);
    line->paste();
    EXPECT_EQ(3, line->cursorPosition());
    Type(line, QStringLiteral("a") + kAcute + QStringLiteral("b"));
    const QString strKept = strOld.left(2) + kAcute + QStringLiteral("a") + strOld.mid(2);
    EXPECT_EQ(strKept, line->text());
    EXPECT_EQ(4, line->cursorPosition());
    EXPECT_EQ(strKept.toStdString(), dialog.GetDlgItemText(CDlgAddDIPSwitch::IDC_NAME));
    WidgetOf<QPushButton>(dialog, IDCANCEL)->click();
  });
  dialog.DoModal();
}

}  // namespace dialog_builder_limits_test
}  // namespace tavrin
