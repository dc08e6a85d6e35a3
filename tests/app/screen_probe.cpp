// SPDX-License-Identifier: MIT
// The real start-up of tovek on a real screen, measured from the inside:
// the screen's logical resolution, the window font's pixel size and
// measured height, where 計算 of the first page stands, and whether the
// result strip's picture reaches the screen pixel for pixel. Prints one
// "name value" line each; high_dpi.sh compares them with what the
// designed rule asks at the resolution it set.
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include "app/controls.h"
#include "app/layout_scaling.h"
#include "app/result_image.h"
#include "app/startup.h"
#include "app/window_font.h"

namespace {

QString Rect(const QRect& r) {
  return QStringLiteral("%1,%2,%3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The strip as the screen shows it, against the picture: every pixel of its
// visible part the same, so nothing was magnified or resampled.
bool StripReachesTheScreenUnchanged(const tovek::app::TForm1& form) {
  const tovek::app::TImage* strip = form.Image1;
  const QImage& picture = strip->Picture();
  const QRect visible = strip->visibleRegion().boundingRect();
  if (picture.isNull() || visible.isEmpty()) return false;
  const QPoint on_window = strip->mapTo(&form, visible.topLeft());
  const QImage shown = form.screen()
                           ->grabWindow(form.winId(), on_window.x(), on_window.y(),
                                        visible.width(), visible.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  if (shown.size() != visible.size()) return false;
  return shown == picture.copy(visible).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tovek::app;
  const TStartedProgram started = StartTovek(argc, argv);
  TForm1& form = *started.form;
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.Button1->click();
  // The repaint reaches the screen once the server has drawn it, which a
  // loaded machine delays: wait for it, up to 10 s, not a fixed time.
  const bool strip_exact =
      QTest::qWaitFor([&form] { return StripReachesTheScreenUnchanged(form); }, 10000);

  QTextStream out(stdout);
  out << "logical_dpi " << LogicalDpi(&form) << '\n';
  out << "device_pixel_ratio " << form.devicePixelRatioF() << '\n';
  out << "font_pixel_size " << form.font().pixelSize() << '\n';
  out << "text_height " << TextHeight(form.font()) << '\n';
  out << "button1 " << Rect(form.Button1->geometry()) << '\n';
  out << "button1_by_rule " << Rect(ScaleRect({54, 8, 75, 25}, TextHeight(form.font()), 12)) << '\n';
  out << "image1 " << form.Image1->width() << 'x' << form.Image1->height() << '\n';
  out << "picture " << form.Image1->Picture().width() << 'x' << form.Image1->Picture().height()
      << '\n';
  out << "strip_on_screen " << (strip_exact ? "exact" : "changed") << '\n';
  return 0;
}
