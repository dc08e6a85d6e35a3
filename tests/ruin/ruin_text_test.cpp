// SPDX-License-Identifier: MIT
#include "ruin/ruin_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

#include "separator_scope.h"

namespace tovek {
namespace {

// Checks the finished sentence as UTF-8 text, with the point and with a comma, and then as code
// page 932 bytes. The bounds go in as numbers, lower first, and come out rounded on either side of
// the label. The last test passes the sentence through iconv and compares it byte by byte.
TEST(RuinText, LowerBoundLeftUpperBoundRight) {
  EXPECT_EQ(BuildRuinText(0.0200485835L, 0.0300728749L), "0.020％＜破産確率≦0.030％");
  EXPECT_EQ(BuildRuinText(100, 100), "100.000％＜破産確率≦100.000％");
  EXPECT_EQ(BuildRuinText(85.9448L, 100), "85.945％＜破産確率≦100.000％");
}

TEST(RuinText, FollowsTheSeparator) {
  SeparatorScope comma(',');
  EXPECT_EQ(BuildRuinText(0.0200485835L, 0.0300728749L), "0,020％＜破産確率≦0,030％");
}

// The sentence as the Japanese code page carries it, through the system's
// own converter.
std::vector<unsigned char> ToCodePage932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  // iconv wants a pointer to non-const input, hence the copy.
  std::string in = utf8;
  // Ample room: the 34 UTF-8 bytes of the tested sentence become 26.
  std::vector<char> out(in.size() * 2 + 8);
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  const std::size_t converted = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (converted == static_cast<std::size_t>(-1) || in_left != 0) return {};
  // iconv has moved out_ptr past the last byte written, so the unused tail is left out.
  return {out.data(), out_ptr};
}

TEST(RuinText, CodePage932BytesOfTheSentence) {
  const std::vector<unsigned char> bytes = ToCodePage932(BuildRuinText(0.02L, 0.03L));
  const std::vector<unsigned char> expected = {
      '0', '.', '0', '2', '0',                                   // 0.020
      0x81, 0x93, 0x81, 0x83, 0x94, 0x6A, 0x8E, 0x59, 0x8A, 0x6D,  // ％＜破産確
      0x97, 0xA6, 0x81, 0x85,                                     // 率≦
      '0', '.', '0', '3', '0',                                   // 0.030
      0x81, 0x93};                                                // ％
  // A failed conversion returns an empty vector and so fails here.
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace tovek
