#include "LongWords.h"

#include <algorithm>
#include <vector>

#include <QHash>
#include <QTextBoundaryFinder>

namespace tavrin {
namespace {

// The word broken as BreakLongWords says; the word as it is when it fits.
QString BreakWord(const QString& word, const QFontMetricsF& metrics, qreal nWidth) {
  // Where a line may end: between characters as the reader sees them.
  std::vector<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) ends.push_back(at);
  if (ends.empty()) return word;
  // The characters' own advances summed: where a line ends but for kerning and
  // shaping, so that each line's end is found with a few measures of that line
  // alone and a long word costs in line with its length.
  std::vector<qreal> before(static_cast<std::size_t>(word.size()) + 1, 0);
  QHash<char16_t, qreal> advances;
  for (qsizetype at = 0; at < word.size(); ++at) {
    auto found = advances.constFind(word[at].unicode());
    if (found == advances.constEnd()) found = advances.insert(word[at].unicode(), metrics.horizontalAdvance(word[at]));
    before[at + 1] = before[at] + *found;
  }
  const std::size_t nLast = ends.size() - 1;
  QString lines;
  qsizetype start = 0;
  std::size_t nFirst = 0;  // the first end past the line's start
  std::size_t nGuess = 0;  // the last end the summed advances fit
  while (true) {
    while (ends[nFirst] <= start) ++nFirst;
    nGuess = std::max(nGuess, nFirst);
    while (nGuess < nLast && before[ends[nGuess + 1]] - before[start] <= nWidth) ++nGuess;
    const auto bFits = [&](std::size_t n) {
      return metrics.horizontalAdvance(word.mid(start, ends[n] - start)) <= nWidth;
    };
    // The line's first character stands however wide. Between lo, which fits,
    // and hi, which does not, the line ends where it fits and one more character
    // would not: the last end that fits, but where letters join, which can make
    // a longer run narrower, one such end.
    std::size_t lo = nFirst;
    std::size_t hi = nLast + 1;
    if (nGuess == nFirst || bFits(nGuess)) {
      lo = nGuess;
      for (std::size_t nStep = 1; lo < nLast; nStep *= 2) {
        const std::size_t n = std::min(lo + nStep, nLast);
        if (!bFits(n)) {
          hi = n;
          break;
        }
        lo = n;
      }
    } else {
      hi = nGuess;
      for (std::size_t nStep = 1; hi - nFirst > 1; nStep *= 2) {
        const std::size_t n = hi - std::min(nStep, hi - nFirst - 1);
        if (bFits(n)) {
          lo = n;
          break;
        }
        hi = n;
      }
    }
    while (hi - lo > 1) {
      const std::size_t n = lo + (hi - lo) / 2;
      (bFits(n) ? lo : hi) = n;
    }
    // The rest fits, or is one character too wide to break.
    if (lo == nLast) break;
    const qsizetype fits = ends[lo];
    qsizetype cut = fits;
    for (qsizetype slash = fits - 1; slash > start; --slash) {
      if (word[slash] == QLatin1Char('/')) {
        cut = slash + 1;
        break;
      }
    }
    lines += QStringView(word).mid(start, cut - start);
    lines += QLatin1Char('\n');
    start = cut;
  }
  if (start == 0) return word;
  lines += QStringView(word).mid(start);
  return lines;
}

}  // namespace

QString BreakLongWords(const QString& text, const QFontMetricsF& metrics, qreal nWidth) {
  QString shown;
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = at;
    while (end < text.size() && !text[end].isSpace()) ++end;
    shown += BreakWord(text.mid(at, end - at), metrics, nWidth);
    while (end < text.size() && text[end].isSpace()) shown += text[end++];
    at = end;
  }
  return shown;
}

}  // namespace tavrin
