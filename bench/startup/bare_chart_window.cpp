// SPDX-License-Identifier: MIT
// The yardstick for the planner's start-up: a bare Qt Widgets window that
// paints one chart with QPainter, a curve of a few hundred points over a
// logarithmic axis with its ticks, its title and its axis in Japanese, as
// any chart of a Japanese window draws them: the fonts it needs are those
// the planner's first window needs.
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

namespace {

class ChartWindow final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());
    const QRectF area = QRectF(rect()).adjusted(60, 40, -20, -50);
    painter.drawText(QRectF(0, 8, width(), 24), Qt::AlignCenter, QStringLiteral("定額　勝率 60％　資金 200万円　1000回まで"));
    painter.drawRect(area);
    // Ticks at each power of ten from 1 to 1000 bets.
    for (int decade = 0; decade <= 3; ++decade) {
      const double x = area.left() + area.width() * decade / 3.0;
      painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 5));
      painter.drawText(QRectF(x - 30, area.bottom() + 6, 60, 16), Qt::AlignCenter, QString::number(std::pow(10, decade)));
    }
    painter.drawText(QRectF(area.left(), area.bottom() + 24, area.width(), 20), Qt::AlignCenter,
                     QStringLiteral("賭けの回数"));
    QPainterPath curve;
    constexpr int kPoints = 600;
    for (int i = 0; i <= kPoints; ++i) {
      const double t = static_cast<double>(i) / kPoints;
      const double bets = std::pow(1000.0, t);
      const double ruin = 0.0003 * (1 - std::exp(-bets / 40));
      const QPointF point(area.left() + area.width() * t, area.bottom() - area.height() * ruin / 0.0004);
      if (i == 0) curve.moveTo(point); else curve.lineTo(point);
    }
    painter.setPen(QPen(QColor(0x1f, 0x77, 0xb4), 2));
    painter.drawPath(curve);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ChartWindow window;
  window.setWindowTitle(QStringLiteral("Kelvaro"));
  // The planner's first size, so that as many pixels are painted.
  window.resize(604, 766);
  window.show();
  return application.exec();
}
