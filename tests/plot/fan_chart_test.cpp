// SPDX-License-Identifier: MIT
// The fan chart of a trade history, drawn offscreen and read back: the
// bands where the percentiles put them, the ruin line, the words.
#include "plot/fan_chart.h"

#include <QColor>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace tovek::plot {
namespace {

// A fan opening from 10 万円: after t bets the percentiles are
// 10 + t·(0.8, 0.9, 1, 1.1, 1.2).
FanChart Chart() {
  FanChart chart;
  chart.title = "取引の記録　trades.csv　13件　資金 10万円　100回まで";
  for (int t = 0; t <= 100; t += 10) {
    const double d = t;
    chart.points.push_back({d, {10 + 0.8 * d, 10 + 0.9 * d, 10 + d, 10 + 1.1 * d, 10 + 1.2 * d}});
  }
  return chart;
}

// The bands are blue, the inner one darker.
int Blueness(QRgb pixel) {
  const QColor c(pixel);
  return c.blue() - c.red();
}


TEST(FanChartFiles, PngWithTheBandsWhereThePercentilesPutThem) {
  const QImage image = QImage::fromData(FanChartFile(Chart(), ChartFormat::Png), "PNG");
  ASSERT_EQ(image.size(), QSize(kFanWidth, kFanHeight));
  const FanScale s = FanScaleOf(Chart());
  EXPECT_LT(s.y_min, 0);  // the ruin line at 0 is on the chart
  EXPECT_GT(s.y_max, 130);
  const auto at = [&](double bets, double capital) {
    return image.pixel(static_cast<int>(s.X(bets)), static_cast<int>(s.Y(capital)));
  };
  // After 80 bets: 5th 74, 25th 82, median 90, 75th 98, 95th 106.
  const int outer = Blueness(at(80, 78)), inner = Blueness(at(80, 94));
  EXPECT_GT(outer, 20);
  EXPECT_GT(inner, outer + 20);
  EXPECT_LT(Blueness(at(80, 115)), 10);  // above the 95th
  EXPECT_LT(Blueness(at(80, 60)), 10);   // below the 5th
  // The ruin line, red and dashed, at 0 across the plot.
  int red = 0;
  for (int x = static_cast<int>(s.X(20)); x < static_cast<int>(s.X(60)); ++x) {
    const QColor c(image.pixel(x, static_cast<int>(std::lround(s.Y(0)))));
    if (c.red() > c.blue() + 80) ++red;
  }
  EXPECT_GT(red, 40);
}

TEST(FanChartFiles, SvgIsValidWithItsWords) {
  QXmlStreamReader xml(FanChartFile(Chart(), ChartFormat::Svg));
  QStringList texts;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QStringLiteral("text")) texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  const QString all = texts.join(QString());
  for (const char* label : {"資金（万円）", "賭けの回数", "破産（資金0万円）", "5〜95パーセンタイル",
                            "25〜75パーセンタイル", "中央値", "取引の記録　trades.csv"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(label)))
        << label << " among " << texts.join(QStringLiteral(" | ")).toStdString();
  }
}

TEST(FanScale, HoldsEveryPercentileAndTheRuinLine) {
  FanChart chart = Chart();
  chart.points.front().capital[0] = -3;  // a ruined path's overshoot
  const FanScale s = FanScaleOf(chart);
  EXPECT_LT(s.y_min, -3);
  EXPECT_GT(s.Y(-3), FanArea().top());
  EXPECT_LT(s.Y(-3), FanArea().bottom());
  EXPECT_DOUBLE_EQ(s.X(0), FanArea().left());
  EXPECT_DOUBLE_EQ(s.X(100), FanArea().right());
  // One point, one value: still a height to draw in.
  chart.points = {{0, {5, 5, 5, 5, 5}}};
  chart.ruin = 5;
  const FanScale flat = FanScaleOf(chart);
  EXPECT_GT(flat.y_max, flat.y_min);
}

}  // namespace
}  // namespace tovek::plot
