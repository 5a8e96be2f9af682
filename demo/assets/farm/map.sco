{
  "$type": "Game.WayPointData",
  "MapName": "farm",
  "WayPoints": [
    {"Id": 1, "Pos": [0, 0, 0], "Connections": [
      {"TargetIndex": 1, "Cost": 4, "Speed": 2, "ActionName": "Walk"}]},
    {"Id": 2, "Pos": [4, 0, 0], "Connections": [
      {"TargetIndex": 0, "Cost": 4, "Speed": 2, "ActionName": "Walk"},
      {"TargetIndex": 2, "Cost": 3, "Speed": 1, "ActionName": "Climb"},
      {"TargetIndex": 3, "Cost": 8, "Speed": 2, "ActionName": "Walk"}]},
    {"Id": 3, "Pos": [4, 0, 3], "Connections": [
      {"TargetIndex": 1, "Cost": 3, "Speed": 1, "ActionName": "Climb"},
      {"TargetIndex": 4, "Cost": 4, "Speed": 3, "ActionName": "Run"}]},
    {"Id": 4, "Pos": [12, 0, 0], "Connections": [
      {"TargetIndex": 1, "Cost": 8, "Speed": 2, "ActionName": "Walk"},
      {"TargetIndex": 4, "Cost": 3, "Speed": 2, "ActionName": "Walk"}]},
    {"Id": 5, "Pos": [8, 0, 3], "Connections": [
      {"TargetIndex": 2, "Cost": 4, "Speed": 3, "ActionName": "Run"},
      {"TargetIndex": 3, "Cost": 3, "Speed": 2, "ActionName": "Walk"}]},
    {"Id": 10, "Pos": [-10, 0, -4], "Connections": [{"TargetIndex": 6, "Cost": 10}]},
    {"Id": 11, "Pos": [4, 0, -4], "Connections": [{"TargetIndex": 7, "Cost": 10}]},
    {"Id": 12, "Pos": [20, 0, -4], "Connections": [{"TargetIndex": 5, "Cost": 30}]}
  ]
}
