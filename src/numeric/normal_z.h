// SPDX-License-Identifier: MIT
// The standard normal's two-sided z, which every simulated interval uses.
#pragma once

namespace tovek::numeric {

// z with P(|Z| ≤ z) = confidence for a standard normal Z, confidence in (0, 1).
double TwoSidedZ(double confidence);

// TwoSidedZ(0.95): 1.959963984540054.
double Z95();

}  // namespace tovek::numeric
