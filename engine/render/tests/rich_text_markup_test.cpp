/*
 * Runs each rich text sample through RichTextMarkup::ToPango and compares the result with the
 * expected string, then has Pango parse it, so a markup string that matches the table but is
 * malformed still fails.
 */
#include "engine/render/detail/rich_text_markup.h"

#include <gtest/gtest.h>

#include <pango/pango.h>

#include <string>

namespace {

using Engine::RichTextMarkup;

bool Parses(const std::string& markup) {
  return pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr);
}

TEST(RichTextMarkupTest, TagsBecomePangoMarkupThatAlwaysParses) {
  // The numbers follow from the scale of 2.0 passed below: size 20 becomes 20 * 2 * 1024 = 40960
  // Pango units, and alpha 0x80 = 128 widens to 16 bits as 128 * 257 = 32896.
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"<b>9</b> coins", "<b>9</b> coins"},
      {"<color=#ff0000>red</color>", "<span foreground=\"#ff0000\">red</span>"},
      {"<color=\"#00ff0080\">half</color>",
       "<span foreground=\"#00ff00\" alpha=\"32896\">half</span>"},
      {"<color=#00ff0000>gone</color>",  // Pango's alpha starts at 1
       "<span foreground=\"#00ff00\" alpha=\"1\">gone</span>"},
      {"<size=20>big</size>", "<span font_size=\"40960\">big</span>"},
      {"<b>open", "<b>open</b>"},                    // closed at the end
      {"shut</i> here", "shut here"},                // closes nothing
      {"<b><i>x</b></i>", "<b><i>x</i></b>"},        // crossed: the inner one closes last
      {"<sprite=3> <link=a>go</link>", " go"},       // not drawn
      {"<color=red>no</color>", "no"},               // not a colour
      {"a < b & c > d", "a &lt; b &amp; c &gt; d"},  // no tag
      {"1 <2", "1 &lt;2"},
  };
  for (const auto& [rich, expected] : cases) {
    const std::string markup = RichTextMarkup::ToPango(rich, 2.0);
    EXPECT_EQ(markup, expected) << rich;
    EXPECT_TRUE(Parses(markup)) << rich;
  }
}

}  // namespace
