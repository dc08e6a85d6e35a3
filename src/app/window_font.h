// SPDX-License-Identifier: MIT
// The faces and sizes the window draws in, and how their height is measured.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace tovek::app {

// The designed face: full-width ＭＳ, an ASCII space, full-width Ｐ, ゴシック.
inline constexpr char kDesignedFace[] = "ＭＳ Ｐゴシック";
// The window font's character height and the height of "0" in it, as
// designed at 96 pixels per inch.
inline constexpr int kDesignedCharacterHeight = 12;
inline constexpr int kDesignedTextHeight = 12;
inline constexpr int kDesignedPixelsPerInch = 96;
// The canvas font of the result strips, in points.
inline constexpr int kCanvasFontPoints = 11;

// Maps the designed face to the faces that stand in for it on Linux: IPA P
// Gothic first, which has its advance widths, then other Japanese faces.
// Call once, before the first font is made.
void InstallFaceSubstitutes();

// The logical resolution of the screen `widget` is on; 96 without a screen.
qreal LogicalDpi(const QWidget* widget);

// `family` at `pixel_size`; it takes no glyphs from other faces when it is
// the designed face or one of its substitutes, as those have them all.
QFont JapaneseFace(const QString& family, int pixel_size);

// The window font: the designed face with a character height of 12 pixels
// at 96 pixels per inch, −12 × resolution / 96 rounded at others.
QFont WindowFont(qreal logical_dpi);

// The canvas font of a result strip at `points`: the Japanese face, with a
// character height of points/72 inch rounded to whole pixels (15 at 96 dpi).
QFont CanvasFont(qreal logical_dpi, int points);

// The height of text in `font`: the whole pixels that its ascent and descent
// cover together. IPA P Gothic at 12 pixels has 10.56 + 2.34 and measures
// 12, like the designed face; QFontMetrics::height() rounds each part and
// says 13.
int TextHeight(const QFont& font);

}  // namespace tovek::app
