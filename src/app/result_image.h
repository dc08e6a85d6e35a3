// SPDX-License-Identifier: MIT
// The result strip: a control that shows a retained picture.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <memory>

#include "ruin/errors.h"

namespace tovek::app {

// The system could not supply a picture.
class EOutOfResources : public Exception {
 public:
  EOutOfResources() : Exception("Out of system resources") {}
};

class TImage;

// The drawing surface of a result strip's picture. Its brush is solid white
// and never changes; its font is the Japanese face in the window-text
// colour, and only its size changes, at each drawing.
class TCanvas {
 public:
  // Fills with the brush.
  void FillRect(const QRect& rect);
  // Sets the font's character height to points/72 inch at the screen's
  // logical resolution, rounded to whole pixels.
  void SetFontSize(int points);
  // One line with the top-left corner of its first character cell at (x, y),
  // on an opaque background in the brush colour; cut off at the edges.
  void TextOut(int x, int y, const QString& text);

  const QFont& Font() const { return font_; }

 private:
  friend class TImage;
  TCanvas(TImage* image, QImage* picture);

  TImage* image_;
  QImage* picture_;
  QFont font_;
};

class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent);
  ~TImage() override;

  // The first use makes the picture: the control's size at that moment,
  // every pixel white. Raises EOutOfResources when it cannot be made.
  TCanvas& Canvas();

  bool HasPicture() const { return !picture_.isNull(); }
  const QImage& Picture() const { return picture_; }

  // For tests of the error path: the next picture cannot be made.
  static void FailNextPictureForTesting();

 protected:
  // The picture at the control's top-left corner, unscaled and opaque; with
  // no picture yet nothing is painted and the page shows through.
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace tovek::app
