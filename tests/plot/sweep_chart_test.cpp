// SPDX-License-Identifier: MIT
// The chart of a sweep, drawn offscreen and read back from its files.
#include "plot/sweep_chart.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace tovek::plot {
namespace {

// Ruin between 1 ％ and 10 ％ from 0 to 4, nothing at 5 (a refused value),
// then between 0.01 ％ and 0.1 ％ up to 10.
SweepChart Chart() {
  SweepChart chart;
  chart.title = "定額　勝率 60％　勝ち 10万円　負け 10万円　資金 0〜10万円";
  chart.x_title = "資金（万円）";
  for (int v = 0; v <= 10; ++v) {
    if (v == 5) {
      chart.points.push_back({5, false, 0, 0});
    } else if (v < 5) {
      chart.points.push_back({double(v), true, 1, 10});
    } else {
      chart.points.push_back({double(v), true, 0.01, 0.1});
    }
  }
  chart.target = 0.5;
  chart.marks.push_back({7.5, "目標の資金 7.5万円"});
  return chart;
}

bool IsBand(QRgb pixel) {
  const QColor c(pixel);
  return c.blue() > c.red() + 40 && c.blue() > 150;
}


TEST(SweepChartFiles, PngOfTheStatedSizeWithTheBandWhereTheDataPutsIt) {
  const QImage image = QImage::fromData(SweepChartFile(Chart(), ChartFormat::Png), "PNG");
  ASSERT_EQ(image.size(), QSize(kChartWidth, kChartHeight));
  const ChartScale s = ScaleOf(Chart());
  EXPECT_EQ(s.y_bottom, 1e-3);  // a decade below the smallest value shown
  const auto at = [&](double value, double percent) {
    return image.pixel(static_cast<int>(s.X(value)), static_cast<int>(s.Y(percent)));
  };
  // Inside the band: between Lower and Upper.
  EXPECT_TRUE(IsBand(at(2, 3.16))) << QColor(at(2, 3.16)).name().toStdString();
  EXPECT_TRUE(IsBand(at(8, 0.0316)));
  // Outside it: above Upper, below Lower, and where the page gave nothing.
  EXPECT_FALSE(IsBand(at(2, 50)));
  EXPECT_FALSE(IsBand(at(2, 0.1)));
  EXPECT_FALSE(IsBand(at(8, 1)));
  EXPECT_FALSE(IsBand(at(5, 0.316)));
}

TEST(SweepChartFiles, SvgIsValidWithTheBandAndTheAxisLabels) {
  const QByteArray svg = SweepChartFile(Chart(), ChartFormat::Svg);
  QXmlStreamReader xml(svg);
  int paths = 0;
  QStringList texts;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QStringLiteral("path")) ++paths;
    if (xml.isStartElement() && xml.name() == QStringLiteral("text")) texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GE(paths, 2);  // the band in two pieces, around the refused value
  // Qt writes a run of text per script, so a label may stand in pieces,
  // one after another.
  const QString all = texts.join(QString());
  // One notation for every decade, and a legend for the band.
  for (const char* label : {"破産確率（％）", "資金（万円）", "10²％", "10⁰％", "10⁻²％", "目標 0.5％",
                            "目標の資金 7.5万円", "定額　勝率 60％", "破産確率の範囲（下限〜上限）"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(label)))
        << label << " among " << texts.join(QStringLiteral(" | ")).toStdString();
  }
}

// A range a few units of the last place of its ends wide: summing the
// tick step did not move the value, and the list of ticks grew until the
// memory ran out.
TEST(SweepChartFiles, ARangeOfAFewUnitsOfTheLastPlaceHasFewTicks) {
  SweepChart chart = Chart();
  chart.points = {{100, true, 1, 2}, {100.00000000000001, true, 1, 2}, {100.00000000000002, true, 1, 2}};
  const QByteArray svg = SweepChartFile(chart, ChartFormat::Svg);
  ASSERT_FALSE(svg.isEmpty());
  EXPECT_LT(svg.size(), 200000);
}

// A logarithmic range of 600 decades labels a dozen of them, not each:
// the ticks are bounded, whatever the range.
TEST(SweepChartFiles, ALogarithmicRangeOfManyDecadesHasFewTicks) {
  SweepChart chart = Chart();
  chart.log_x = true;
  chart.marks.clear();
  chart.points = {{1e-300, true, 1, 2}, {1, true, 1, 2}, {1e300, true, 1, 2}};
  QXmlStreamReader xml(SweepChartFile(chart, ChartFormat::Svg));
  int texts = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QStringLiteral("text")) ++texts;
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(texts, 10);   // the ruin axis, the titles, the legend and some decades
  EXPECT_LT(texts, 60);   // not 601 decades
}

// The bytes are those of the file the program writes: an SVG document
// and a PNG image of the chart's size, as one would read them back.
TEST(SweepChartFiles, EachFormatIsItsFilesBytes) {
  const QByteArray svg = SweepChartFile(Chart(), ChartFormat::Svg);
  EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(80).toStdString();
  EXPECT_TRUE(svg.contains("<svg"));
  const QByteArray png = SweepChartFile(Chart(), ChartFormat::Png);
  EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  EXPECT_EQ(QImage::fromData(png, "PNG").size(), QSize(kChartWidth, kChartHeight));
}

// The ruin axis runs from 100 ％ down to where decisions are made: four
// decades below the target, or 10^-6 ％ without one, or the floor the user
// sets; never lower than a decade below the smallest value shown. A bet
// rate of 0.25 ％ that was safe to 10^-59 ％ squeezed everything else.
TEST(ChartScale, RuinAxisDownToWhereDecisionsAreMade) {
  SweepChart chart = Chart();
  chart.points = {{1, true, 1e-60, 1e-59}, {2, true, 100, 100}};
  chart.target.reset();
  EXPECT_EQ(ScaleOf(chart).y_bottom, 1e-6);
  chart.target = 1;
  EXPECT_EQ(ScaleOf(chart).y_bottom, 1e-4);
  chart.floor = 1e-9;
  EXPECT_EQ(ScaleOf(chart).y_bottom, 1e-9);
  chart.floor.reset();
  chart.points = {{1, true, 0.05, 0.06}, {2, true, 100, 100}};
  EXPECT_EQ(ScaleOf(chart).y_bottom, 1e-3);  // a decade below the smallest value shown
  const ChartScale s = ScaleOf(chart);
  EXPECT_DOUBLE_EQ(s.Y(100), PlotArea().top());
  EXPECT_DOUBLE_EQ(s.Y(1e-3), PlotArea().bottom());
  EXPECT_DOUBLE_EQ(s.Y(0), PlotArea().bottom());  // 0 lies at the bottom, clipped
  EXPECT_DOUBLE_EQ(s.X(1), PlotArea().left());
  EXPECT_DOUBLE_EQ(s.X(2), PlotArea().right());
}

}  // namespace
}  // namespace tovek::plot

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
