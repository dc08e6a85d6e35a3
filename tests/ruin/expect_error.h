// SPDX-License-Identifier: MIT
// Checks an error's type and its message together: both reach the user.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Runs the statement and adds a non-fatal failure if it returns normally, throws another standard
// exception, or throws error_type with a different Message(). The error_type handler stands first,
// since the first matching one wins. It also takes types derived from error_type, so a subclass
// passes.
#define EXPECT_THROW_MSG(statement, error_type, expected_message)                 \
  do {                                                                          \
    try {                                                                       \
      statement;                                                                \
      ADD_FAILURE() << "expected " #error_type " from " #statement;             \
    } catch (const error_type& e) {                                             \
      EXPECT_EQ(e.Message(), std::string(expected_message));               \
    } catch (const std::exception& e) {                                         \
      ADD_FAILURE() << "expected " #error_type ", got another error: " << e.what(); \
    }                                                                           \
  } while (false)
