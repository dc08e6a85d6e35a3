#include "window_font.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace tovek::app {
namespace {

int RoundHalfAway(qreal value) { return static_cast<int>(std::lround(value)); }

QFont DesignedFace(int pixel_size) {
  QFont font(QString::fromUtf8(kDesignedFace));
  font.setPixelSize(pixel_size);
  // The face holds every character the window shows. Without merging Qt
  // does not ask fontconfig to sort all faces for fallbacks, once for each
  // script on the window, which was a fifth of the start-up.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferMatch | QFont::NoFontMerging));
  return font;
}

}  // namespace

void InstallFaceSubstitutes() {
  QFont::insertSubstitutions(QString::fromUtf8(kDesignedFace),
                             {QStringLiteral("IPAPGothic"), QString::fromUtf8("IPA Pゴシック"),
                              QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                              QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")});
}

QFont WindowFont(qreal logical_dpi) {
  return DesignedFace(RoundHalfAway(kDesignedCharacterHeight * logical_dpi / kDesignedPixelsPerInch));
}

QFont CanvasFont(qreal logical_dpi, int points) {
  return DesignedFace(RoundHalfAway(points * logical_dpi / 72));
}

int TextHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  // A 1/64-pixel allowance, the grain of the metrics, so a line of exactly
  // whole pixels never loses one to rounding.
  return static_cast<int>(std::floor(metrics.ascent() + metrics.descent() + 1.0 / 64));
}

}  // namespace tovek::app
