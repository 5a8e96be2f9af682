-- The farm as the player sees it: grass, fields, the barn and the farmer under the main camera,
-- and the coin bar over them, all from one template of the pool.
local FarmView = {}

local view
local ready = false
local shownCoins = 0

local function ShowCoins()
  local label = view.Transform:Find("Hud/TopBar/Coins").gameObject:GetComponent(Engine.Text)
  label.text = tostring(shownCoins) .. " coins"
end

function FarmView.Show(coins)
  shownCoins = coins
  view = Framework.PrefabPool.CreateInstance("farm_view/farm", function()
    ready = true
    ShowCoins()
    if FarmView.OnReady then FarmView.OnReady(view) end
  end)
end

function FarmView.SetCoins(coins)
  shownCoins = coins
  if ready then ShowCoins() end
end

function FarmView.Hide()
  if view ~= nil and view.Valid then view:Release() end
  view = nil
  ready = false
end

return FarmView
