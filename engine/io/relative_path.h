#pragma once
// A checked path below some root: '/'-separated segments, none empty, "." or "..", and none
// holding a backslash or NUL. Text from outside becomes one only through Parse, so a
// RelativePath can never name anything outside the folder it is used with (links on disk are
// checked by the folder that resolves it). The empty path is the root itself.

#include <compare>
#include <string>
#include <string_view>

#include "engine/io/io_result.h"

namespace Engine {

class RelativePath {
 public:
  RelativePath() = default;  // the root

  // Refuses empty text, absolute paths, empty, "." and ".." segments, backslashes and NUL,
  // with an InvalidPath error that quotes the text.
  static IoResult<RelativePath> Parse(std::string_view text);

  // This path followed by the checked path `child`.
  IoResult<RelativePath> Join(std::string_view child) const;
  RelativePath operator/(const RelativePath& child) const;

  bool IsRoot() const { return mText.empty(); }
  const std::string& Str() const { return mText; }
  std::string_view FileName() const;                // the last segment; empty for the root
  RelativePath Parent() const;                      // the root's parent is the root
  bool IsWithin(const RelativePath& folder) const;  // equal to folder or below it

  friend bool operator==(const RelativePath&, const RelativePath&) = default;
  friend auto operator<=>(const RelativePath&, const RelativePath&) = default;

 private:
  explicit RelativePath(std::string text) : mText(std::move(text)) {}

  std::string mText;
};

}  // namespace Engine
