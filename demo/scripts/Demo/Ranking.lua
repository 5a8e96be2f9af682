-- The harvest ranking: 10 000 farmers in a recycled list of 40 rows. Each row is filled when it
-- comes into view; the list then jumps to the middle of the field, and a scripted drag scrolls
-- it by hand.
local Say = require("Demo.Say")

local Ranking = {}

local kPlayers = 10000
local kOwnRank = 5001
local kJumpTo = kOwnRank - 1

local screen
local onShownOnce
local dragged = false

local function Revenue(rank)
  -- The leaders earn astronomically; big numbers show through Digital's unit letters.
  return Game.Digital.ToShow(1e15 / rank, true)
end

local function FillRow(index, row)
  local rank = index + 1
  row:Refresh(string.format("Farmer %05d", rank), rank, Revenue(rank), tostring(kPlayers - index),
              rank ~= kOwnRank, rank <= 3)
  if index == kJumpTo and onShownOnce then
    Say("ranking: jumped to rank " .. rank .. " of " .. kPlayers .. ", earning " .. Revenue(rank))
    onShownOnce()
    onShownOnce = nil
  elseif onShownOnce == nil and not dragged and index >= kJumpTo + 40 then
    -- Past the rows the jump filled: the list was scrolled by hand.
    dragged = true
    Say("ranking: a drag scrolled rank " .. rank .. " into view")
  end
end

function Ranking.Start(onShown)
  onShownOnce = onShown
  screen = Framework.PrefabPool.CreateInstance("ui/ranking", function()
    local list = screen.GameObject:GetComponent(Game.RankingsGameInfinity)
    list.updatecallback = FillRow
    list:Init(kPlayers)
    Say("ranking: " .. kPlayers .. " farmers in " .. list.infinity.displayItemCount .. " rows")
    list:ScrollToItem(kJumpTo)
  end)
end

function Ranking.Stop()
  if screen ~= nil and screen.Valid then
    screen:Release()
  end
  screen = nil
end

return Ranking
