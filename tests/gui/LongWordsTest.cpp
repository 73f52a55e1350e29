// Long words are broken where measuring line after line from the word's start
// breaks them, however the search for each line's end is made.
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include "LongWords.h"
#include "QtTestEnvironment.h"

namespace tavrin {
namespace long_words_test {

// The rule measured the plain way: each line the most whole characters from its
// start that fit (one at least), cut after the last slash past its start.
QString BrokenLineByLine(const QString& word, const QFontMetricsF& metrics, qreal nWidth) {
  std::vector<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) ends.push_back(at);
  QString lines;
  qsizetype start = 0;
  while (metrics.horizontalAdvance(word.mid(start)) > nWidth) {
    qsizetype fits = 0;
    for (qsizetype end : ends) {
      if (end <= start) continue;
      if (fits != 0 && metrics.horizontalAdvance(word.mid(start, end - start)) > nWidth) break;
      fits = end;
    }
    qsizetype cut = fits;
    const qsizetype slash = word.lastIndexOf(QLatin1Char('/'), fits - 1);
    if (slash > start) cut = slash + 1;
    if (cut >= word.size()) break;
    lines += word.mid(start, cut - start) + QLatin1Char('\n');
    start = cut;
  }
  return lines + word.mid(start);
}

QString Repeated(const QString& piece, qsizetype nChars) {
  QString text;
  while (text.size() < nChars) text += piece;
  return text;
}

// Folder names from 1 to 400 characters, in runs of narrow and wide letters, so
// that no line holds as many characters as the one before.
QString PathOfManyNames(qsizetype nChars) {
  QString path = QStringLiteral("/tmp");
  qsizetype nName = 1;
  while (path.size() < nChars) {
    path += QLatin1Char('/');
    for (qsizetype n = 0; n < nName; ++n) path += QLatin1Char((n / 7) % 2 ? 'W' : 'i');
    nName = nName % 400 + 37;
  }
  return path;
}

TEST(LongWords, BreakWhereLineByLineMeasuringBreaks) {
  const QFontMetricsF metrics(QApplication::font());
  struct Row {
    const char* what;
    QString word;
    qreal nWidth;
  };
  const Row rows[] = {
      {"a file name in its folder", QStringLiteral("/tmp/boards/") + QString(242, QLatin1Char('d')) + ".scn", 300},
      {"names of many lengths and widths", PathOfManyNames(3000), 400},
      // Kerning and ligatures make a run narrower than its letters summed.
      {"kerned pairs and ligatures", Repeated(QStringLiteral("AVAWAYToTyVa/ffiffl"), 1500), 250},
      // A slash with a mark on it is one character: no line ends inside it.
      {"combining marks", Repeated(QStringLiteral("e\u0301a\u0308/\u0301bc/"), 1000), 200},
      {"wide and surrogate-pair characters", Repeated(QStringLiteral("\u6F22\u5B57/\U0001F600\U0001F600x"), 1000), 300},
      // Conjuncts are wider than their letters alone.
      {"conjuncts", Repeated(QStringLiteral("\u0915\u094D\u0937\u093F\u0924\u094D\u0930"), 1000), 150},
      // No slash may stand alone at a line's start.
      {"a name longer than a line after its slash", "/" + QString(300, QLatin1Char('W')), 100},
      {"slashes only", QString(300, QLatin1Char('/')), 100},
      {"narrower than any character: one a line", QStringLiteral("ab/cd/ef/gh"), 1},
      {"a word that fits", QStringLiteral("/tmp/board.scn"), 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const QString expected = BrokenLineByLine(row.word, metrics, row.nWidth);
    EXPECT_EQ(BreakLongWords(row.word, metrics, row.nWidth), expected);
    // In a message, each word on its own; blanks and line ends stay.
    const QString words[] = {"Could", "not", "open", "file", row.word, "The", "file", "could", "not", "be", "written."};
    QString text;
    QString broken;
    for (const QString& word : words) {
      const QString after = &word == &words[4] ? QStringLiteral("\n") : QStringLiteral(" ");
      text += word + after;
      broken += BrokenLineByLine(word, metrics, row.nWidth) + after;
    }
    EXPECT_EQ(BreakLongWords(text, metrics, row.nWidth), broken);
  }
}

// Letters that change their shape as the next one joins them can make a longer
// run narrower than a shorter one, so a line may end at any character after which
// it fits and the next would not: each line is such, and nothing is lost.
TEST(LongWords, JoinedLettersEndEachLineWhereTheNextWouldNotFit) {
  const QFontMetricsF metrics(QApplication::font());
  const qreal nWidth = 150;
  const QString word =
      Repeated(QStringLiteral("\u0645\u0631\u062D\u0628\u0627\u0628\u0643\u0645\u0633\u0644\u0627\u0645"), 1000);
  const QStringList lines = BreakLongWords(word, metrics, nWidth).split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 5);
  EXPECT_EQ(lines.join(QString()), word);
  for (qsizetype n = 0; n < lines.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_LE(metrics.horizontalAdvance(lines[n]), nWidth);
    if (n + 1 < lines.size()) {
      EXPECT_GT(metrics.horizontalAdvance(lines[n] + lines[n + 1].front()), nWidth);
    }
  }
}

}  // namespace long_words_test
}  // namespace tavrin
