// SPDX-License-Identifier: MIT
// How an error's message is shown to the user.
#pragma once

#include <string>
#include <string_view>

namespace tovek {

// Appends a full stop when the message's last character sorts after "." by
// byte value: any letter, any double-byte character. A message that ends in
// ".", ")", "," or a blank, or an empty one, is shown as it is. Works on the
// UTF-8 bytes, whose last byte of a multi-byte character is always above ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace tovek
