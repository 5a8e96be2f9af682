/*
 * Builds the scene-to-event maps from three small tables, so that Firebase and Facebook names come
 * from the same rows and differ only in how Build joins them. Each call builds a new map that the
 * caller owns. The list of Adjust scenes is separate from the tables and is made from the numeric
 * values of the scene enum.
 */
#include "framework/sdk/analytics_event_maps.h"

#include <array>
#include <string_view>

namespace Framework::Sdk {

namespace {

struct Word {
  std::string_view scene;     // the scene's word, before "Expose" and "Click"
  std::string_view event;     // the services' word
  std::string_view facebook;  // Facebook's group prefix
};

// Each row gives two entries: "WheelAd" maps "WheelAdExpose" to "Turntable_impression" for
// Firebase and "1_Turntable_impression" for Facebook, and "WheelAdClick" likewise. DoubleProfit
// and DoubleRewardAd share one Firebase name, while their Facebook prefixes keep them apart. The
// array size must match the rows: a larger size would leave an empty row, and Build would add an
// entry for "Expose".
constexpr std::array<Word, 22> kAdWords{{
    {"RemoveAd", "AdFree", "0_"},
    {"DoubleProfit", "DoubleRevenue", "0_"},
    {"OfflineIncrease", "OfflineRevenue", "0_"},
    {"RichManAd", "RichMan", "1_"},
    {"AccelerateAd", "Accelerate", "1_"},
    {"MoreGuestAd", "ExtraGuest", "1_"},
    {"DoubleRewardAd", "DoubleRevenue", "1_"},
    {"TaskExtraRewardAd", "DoubleTask", "1_"},
    {"OfflineRewardAd", "OfflineRevenue", "1_"},
    {"WheelAd", "Turntable", "1_"},
    {"FixAllAd", "Repair", "1_"},
    {"BaseballAd", "Special1", "1_"},
    {"BagLostAd", "Special2", "1_"},
    {"DrunkAd", "Special3", "1_"},
    {"VolleyballAd", "Special4", "1_"},
    {"HotdogAd", "Scene1", "1_"},
    {"CoffeeAd", "Scene2", "1_"},
    {"BarAd", "Scene3", "1_"},
    {"BBQAd", "Scene4", "1_"},
    {"EmployeeMoreAd", "Enrollment", "1_"},
    {"EmployeeRefreshAd", "Refresh", "1_"},
    {"PropagandaAd", "Publicity", "1_"},
}};

// The scene for "120" is "Diamond120Click"; Firebase gets "Diamond120_click" and Facebook
// "0_120Diamond_click".
constexpr std::array<std::string_view, 5> kDiamonds{"120", "750", "1800", "3750", "10000"};

struct Milestone {
  std::string_view scene;
  std::string_view event;
};

constexpr std::array<Milestone, 12> kMilestones{{
    {"StreetArrive", "Block_0"},
    {"StreetYellowStar1", "Block_1"},
    {"StreetYellowStar2", "Block_2"},
    {"StreetYellowStar3", "Block_3"},
    {"StreetYellowStar4", "Block_4"},
    {"StreetYellowStar5", "Block_5"},
    {"AirportArrive", "Airport_0"},
    {"ClubArrive", "Nightclub_0"},
    {"BeachArrive", "Beach_0"},
    {"Retention2", "RR_2"},
    {"Retention3", "RR_3"},
    {"Retention7", "RR_7"},
}};

std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string text(a);
  text.append(b).append(c);
  return text;
}

// With `facebook`, the names of Facebook; otherwise those of Firebase.
AnalyticsEventMaps::Map Build(bool facebook) {
  AnalyticsEventMaps::Map map;
  for (const Word& word : kAdWords) {
    const std::string_view prefix = facebook ? word.facebook : std::string_view();
    // emplace keeps the entry already there, so if two rows gave the same scene, the first would
    // win.
    map.emplace(Join(word.scene, "Expose"), Join(prefix, word.event, "_impression"));
    map.emplace(Join(word.scene, "Click"), Join(prefix, word.event, "_click"));
  }
  for (std::string_view diamonds : kDiamonds) {
    map.emplace(Join("Diamond", diamonds, "Click"), facebook ? Join("0_", diamonds, "Diamond_click")
                                                             : Join("Diamond", diamonds, "_click"));
  }
  for (const Milestone& milestone : kMilestones) {
    // "ClubArrive" becomes "Nightclub_0" for Firebase and "2_Nightclub_0" for Facebook.
    map.emplace(std::string(milestone.scene), Join(facebook ? "2_" : "", milestone.event));
  }
  return map;
}

}  // namespace

AnalyticsEventMaps::Map AnalyticsEventMaps::Firebase() {
  return Build(false);
}

AnalyticsEventMaps::Map AnalyticsEventMaps::Facebook() {
  return Build(true);
}

std::vector<AnalyticsScene> AnalyticsEventMaps::AdjustScenes() {
  std::vector<AnalyticsScene> scenes;
  // Value 0 is left out and the count is an exclusive bound. The cast relies on the enum's
  // numbers, so renumbering scenes would also move the gap below.
  for (std::int32_t value = 1; value < kAnalyticsSceneCount; ++value) {
    if (value >= 40 && value <= 45) continue;  // the sponsor and inserted accelerate ads
    scenes.push_back(static_cast<AnalyticsScene>(value));
  }
  return scenes;
}

}  // namespace Framework::Sdk
