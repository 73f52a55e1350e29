#pragma once
// Text on draw surfaces with real fonts: the surface's buffer is wrapped in a QImage
// and painted on directly. Windows face names in the data map to metric-compatible
// faces here, and back again when the font chooser returns a face.
#include <string>
#include <string_view>

#include <QFont>
#include <QString>

#include "platform/DrawSurface.h"

namespace tavrin {

class CQtTextService : public ITextService {
 public:
  CSize TextExtent(const LOGFONT& font, std::string_view text) override;
  void DrawText(CDrawSurface& surface, int x, int y, const LOGFONT& font, COLORREF color,
                std::string_view text, const CRect& clip) override;

  // The font a record stands for on screen, sized in pixels.
  static QFont ToQFont(const LOGFONT& font);
  // "Arial" -> "Liberation Sans" and the like; other faces pass unchanged.
  static QString ScreenFamily(const std::string& faceName);
  // The record's face name for a family shown on screen ("Liberation Sans" -> "Arial").
  static std::string RecordFaceName(const QString& family);
};

}  // namespace tavrin
