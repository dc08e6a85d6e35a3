// The errors a calculation raises: a text that is not a number, or an
// arithmetic fault at the edges of the extended range.
#pragma once

#include <stdexcept>
#include <string>

namespace tovek {

// Raised by ParseEntryNumber; the message names the entry text verbatim.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An arithmetic fault of the floating-point unit. Each one ends the
// calculation at the operation that faulted.
class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An invalid operation, such as 0/0.
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A non-zero number divided by zero, or the logarithm of zero.
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

// A result beyond the largest extended real.
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace tovek
