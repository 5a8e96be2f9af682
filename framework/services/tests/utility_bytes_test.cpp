/*
 * Checks the conversion of bytes to text: ToHexStr has one fixed form, while ToStr applies a
 * numeric format to each byte and joins the results without separators.
 */
#include "framework/services/utility_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/core/framework_exception.h"

using Bytes = Framework::Utility::Bytes;

TEST(UtilityBytes, HexTextHasTwoLowercaseDigitsPerByte) {
  EXPECT_EQ(Bytes::ToHexStr(std::vector<std::uint8_t>{0x00, 0x0f, 0xab, 0xff}), "000fabff");
  EXPECT_EQ(Bytes::ToHexStr({}), "");
  std::vector<std::uint8_t> every(256);
  for (int i = 0; i < 256; ++i) every[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Bytes::ToHexStr(every), Bytes::ToStr(every, "x2"));
}

TEST(UtilityBytes, ToStrFormatsEachByte) {
  const std::vector<std::uint8_t> bytes{0, 15, 171, 255};
  EXPECT_EQ(Bytes::ToStr(bytes, "D3"), "000015171255");
  // No width means no padding: 0, 15, 171, 255 become "0", "F", "AB", "FF".
  EXPECT_EQ(Bytes::ToStr(bytes, "X"), "0FABFF");
  EXPECT_EQ(Bytes::ToStr(bytes, ""), "015171255");
  EXPECT_THROW(Bytes::ToStr(bytes, "D100"), Framework::FrameworkException);
}
