// SPDX-License-Identifier: MIT
#include "app/window_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QScreen>
#include <QWidget>
#include <QStringList>
#include <cmath>

namespace tovek::app {
namespace {

int RoundHalfAway(qreal value) { return static_cast<int>(std::lround(value)); }

// The faces that stand in for the designed one, best first.
QStringList SubstituteFaces() {
  return {QStringLiteral("IPAPGothic"), QString::fromUtf8("IPA Pゴシック"), QStringLiteral("IPAGothic"),
          QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")};
}

QFont DesignedFace(int pixel_size) { return JapaneseFace(QString::fromUtf8(kDesignedFace), pixel_size); }

}  // namespace

qreal LogicalDpi(const QWidget* widget) {
  const QScreen* screen = widget->screen();
  return screen != nullptr ? screen->logicalDotsPerInch() : kDesignedPixelsPerInch;
}

void InstallFaceSubstitutes() {
  QFont::insertSubstitutions(QString::fromUtf8(kDesignedFace), SubstituteFaces());
}

QFont JapaneseFace(const QString& family, int pixel_size) {
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setStyleStrategy(QFont::PreferMatch);
  // A Japanese face holds every character the window shows; without merging
  // Qt does not ask fontconfig to sort all faces for fallbacks, once for each
  // script on the window, which was a fifth of the start-up. Where none of
  // them is installed, fallbacks must find the Japanese glyphs.
  const QString found = QFontInfo(font).family();
  if (found == QString::fromUtf8(kDesignedFace) || SubstituteFaces().contains(found)) {
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferMatch | QFont::NoFontMerging));
  }
  return font;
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
