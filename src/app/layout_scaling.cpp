// SPDX-License-Identifier: MIT
#include "app/layout_scaling.h"

#include <cstdlib>

namespace tovek::app {

// Scales layout coordinates in integers; adding half the divisor before dividing rounds to
// nearest, so 2 × 15 / 12 gives (60 + 12) / 24 = 3.
int ScaleEdge(int edge, int measured, int designed) {
  const long long twice = 2LL * edge * measured;
  const long long rounded = (std::llabs(twice) + designed) / (2LL * designed);
  return static_cast<int>(twice < 0 ? -rounded : rounded);
}

QRect ScaleRect(const QRect& r, int measured, int designed) {
  if (measured == designed) return r;
  // QRect's right() is inclusive; the layout's right edge is left + width.
  const int left = ScaleEdge(r.x(), measured, designed);
  const int top = ScaleEdge(r.y(), measured, designed);
  // Scaling edges, not sizes, keeps adjoining rectangles touching: at 15/12, x 2 and width 2 give
  // edges 3 and 5.
  const int right = ScaleEdge(r.x() + r.width(), measured, designed);
  const int bottom = ScaleEdge(r.y() + r.height(), measured, designed);
  return {left, top, right - left, bottom - top};
}

}  // namespace tovek::app
