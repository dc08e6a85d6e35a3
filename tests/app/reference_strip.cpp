// SPDX-License-Identifier: MIT
#include "reference_strip.h"

#include <QFont>
#include <QPainter>

#include "app/window_font.h"

namespace tovek::app {

// Paints the expected strips directly with QPainter: a plain white image, and the same image with
// a sentence on it.
QImage ReferenceStrip(const QString& sentence) {
  QImage image = WhiteStrip();
  QPainter painter(&image);
  QFont font(QString::fromUtf8(kDesignedFace));
  font.setPixelSize(15);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // The rectangle reaches the strip's right and bottom edges: 10 + 255 = 265 and 15 + 34 = 49.
  painter.drawText(QRect(10, 15, 255, 34), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   sentence);
  return image;
}

QImage WhiteStrip() {
  QImage image(265, 49, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace tovek::app
