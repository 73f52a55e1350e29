#pragma once
// Words too wide for a line, a long path most often, broken into lines that fit.
#include <QFontMetricsF>
#include <QString>

namespace tavrin {

// The text with each word (a run without blanks) wider than nWidth broken into
// lines no wider: after its last slash that fits (not one that would stand
// alone), else after its last character that fits. Every other word, and every
// blank and line end, stays as it is.
QString BreakLongWords(const QString& text, const QFontMetricsF& metrics, qreal nWidth);

}  // namespace tavrin
