#include "QtTextService.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "QtStrings.h"

namespace tavrin {

namespace {

// Faces with the same metrics as the Windows faces the data names.
struct FaceAlias {
  const char* record;
  const char* screen;
};
constexpr FaceAlias kFaceAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

constexpr int kNonAntialiasedQuality = 3;

// What stands in for a fixed-pitch face that is not installed, as the font
// mapper picks by pitch when the name matches nothing.
QString FixedPitchFamily() {
  // Worked out on the first call only, so a font installed later is not seen.
  static const QString family = [] {
    const QString mono = CQtTextService::ScreenFamily("Courier New");
    return QFontDatabase::hasFamily(mono) ? mono : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  }();
  return family;
}

}  // namespace

QString CQtTextService::ScreenFamily(const std::string& faceName) {
  // Names compare without regard to case, so "arial" maps too; a face without an alias comes back
  // unchanged.
  for (const FaceAlias& alias : kFaceAliases)
    if (QString::fromLatin1(alias.record).compare(ToQString(faceName), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(alias.screen);
  return ToQString(faceName);
}

std::string CQtTextService::RecordFaceName(const QString& family) {
  for (const FaceAlias& alias : kFaceAliases)
    if (family.compare(QString::fromLatin1(alias.screen), Qt::CaseInsensitive) == 0) return alias.record;
  return ToStdString(family);
}

QFont CQtTextService::ToQFont(const LOGFONT& lf) {
  QFont font;
  if (!lf.lfFaceName.empty()) font.setFamily(ScreenFamily(lf.lfFaceName));
  if ((lf.lfPitchAndFamily & PITCH_MASK) == FIXED_PITCH) {
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (lf.lfFaceName.empty() || !QFontDatabase::hasFamily(font.family())) font.setFamily(FixedPitchFamily());
  }
  font.setPixelSize(FontPixelHeight(lf));
  // Qt 6 weights use the same 1..1000 scale as the record; 0 means "don't care".
  font.setWeight(lf.lfWeight > 0 ? static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000))
                                 : QFont::Normal);
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  if (lf.lfQuality == kNonAntialiasedQuality) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

CSize CQtTextService::TextExtent(const LOGFONT& font, std::string_view text) {
  QFontMetrics metrics(ToQFont(font));
  // The width is the advance of the whole string and the height is the font's line height, not the
  // bounds of the drawn glyphs.
  return CSize{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void CQtTextService::DrawText(CDrawSurface& surface, int x, int y, const LOGFONT& font,
                              COLORREF color, std::string_view text, const CRect& clip) {
  CRect area = CRect::Intersect(clip, surface.Bounds());
  if (area.IsRectEmpty() || text.empty()) return;
  // The stride is counted in 32-bit pixels, hence the factor of 4 for bytes per line; the image
  // writes into the surface's own bits.
  QImage image(reinterpret_cast<uchar*>(surface.Bits()), surface.Width(), surface.Height(),
               static_cast<qsizetype>(surface.Stride()) * 4, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setClipRect(QRect(area.left, area.top, area.Width(), area.Height()));
  QFont qfont = ToQFont(font);
  painter.setFont(qfont);
  painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  QFontMetrics metrics(qfont);
  // The record's escapement turns the text counter-clockwise about its top-left corner.
  painter.translate(x, y);
  // Escapement is in tenths of a degree and Qt turns clockwise, so 900 becomes -90, a quarter turn
  // counter-clockwise.
  if (font.lfEscapement != 0) painter.rotate(-font.lfEscapement / 10.0);
  // Qt places text by its baseline, so moving down by the ascent puts the top of the text at (x,
  // y).
  painter.drawText(QPoint(0, metrics.ascent()), ToQString(text));
}

}  // namespace tavrin
