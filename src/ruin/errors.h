// SPDX-License-Identifier: MIT
// The errors a calculation raises: a text that is not a number, or an
// arithmetic fault at the edges of the extended range.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tovek {

// The base of the calculation's errors. The message is kept whole, for an
// entry text may hold any byte, NUL included, which what() would cut short.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Raised by ParseEntryNumber; the message names the entry text verbatim.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An arithmetic fault of the floating-point unit. Each one ends the
// calculation at the operation that faulted.
class EMathError : public Exception {
 public:
  using Exception::Exception;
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
