// SPDX-License-Identifier: MIT
#include "app/result_image.h"

#include <QPainter>

#include "app/window_font.h"

namespace tovek::app {
namespace {

// A test seam: the next picture fails as an exhausted system would fail it.
bool g_fail_next_picture = false;

}  // namespace

// Draws into a picture kept in memory, which the control copies to the screen whenever it is
// repainted. Canvas() makes the picture and its canvas together on first use; drawing changes only
// the picture, so the caller must call update() to show it.
TCanvas::TCanvas(TImage* image, QImage* picture)
    : image_(image), picture_(picture), font_(CanvasFont(LogicalDpi(image), kCanvasFontPoints)) {}

void TCanvas::FillRect(const QRect& rect) {
  QPainter painter(picture_);
  painter.fillRect(rect, Qt::white);
}

void TCanvas::SetFontSize(int points) { font_ = CanvasFont(LogicalDpi(image_), points); }

void TCanvas::TextOut(int x, int y, const QString& text) {
  QPainter painter(picture_);
  painter.setFont(font_);
  painter.setPen(image_->palette().color(QPalette::WindowText));
  painter.setBackground(Qt::white);
  painter.setBackgroundMode(Qt::OpaqueMode);
  // The cell runs from (x, y) to the picture's far corner, so longer text is clipped there.
  const QRect cell(x, y, picture_->width() - x, picture_->height() - y);
  painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

TImage::~TImage() = default;

TCanvas& TImage::Canvas() {
  if (!canvas_) {
    QImage picture;
    if (!g_fail_next_picture) picture = QImage(size(), QImage::Format_RGB32);
    g_fail_next_picture = false;
    // Thrown before either member is set, so a later call tries again.
    if (picture.isNull()) throw EOutOfResources();
    picture.fill(Qt::white);
    picture_ = std::move(picture);
    // The canvas points at the member, not the local, so its pointer stays good after this block.
    canvas_.reset(new TCanvas(this, &picture_));
  }
  return *canvas_;
}

void TImage::FailNextPictureForTesting() { g_fail_next_picture = true; }

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

}  // namespace tovek::app
