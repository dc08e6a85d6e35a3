// SPDX-License-Identifier: MIT
// The result strip as it must look, drawn without the window's code.
#pragma once

#include <QImage>
#include <QString>

namespace tovek::app {

// White 265 × 49, the sentence in the Japanese face at 15 pixels (11 points
// at 96 dpi), black, the first character cell's top-left at (10, 15).
QImage ReferenceStrip(const QString& sentence);

// The strip that FormCreate leaves: white all over.
QImage WhiteStrip();

}  // namespace tovek::app
