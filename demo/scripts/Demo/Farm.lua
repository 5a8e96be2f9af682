-- A wheat field from the template pool that yields coins each second of a timer. The coins are
-- kept in local storage, so a second launch starts with the first one's harvest.
local Say = require("Demo.Say")
local FarmView = require("Demo.FarmView")

local Farm = {}

local kCoinsKey = "demo.coins"
local kCoinsPerHarvest = 5
local kHarvests = 3

local field
local timer = 0

local function ShowYield(coins)
  local label = field.Transform:Find("Yield").gameObject:GetComponent(Engine.Text)
  label.text = tostring(coins) .. " coins"
end

function Farm.Start(onHarvested)
  local coins = Framework.LocalStorage.GetInt(kCoinsKey, 0)
  Say("the barn holds " .. coins .. " coins from earlier runs")
  FarmView.Show(coins)
  field = Framework.PrefabPool.CreateInstance("farm/field", function()
    local crop = field.Transform:Find("Crop").gameObject:GetComponent(Framework.I18nText)
    Say("planted \"" .. crop.text .. "\" from the template pool (" .. field.GameObject.name .. ")")
    local harvests = 0
    timer = Framework.TimerManager.CreateTimer(1000, 1000, function()
      harvests = harvests + 1
      coins = coins + kCoinsPerHarvest
      Framework.LocalStorage.SetInt(kCoinsKey, coins)
      ShowYield(coins)
      FarmView.SetCoins(coins)
      Say("harvest " .. harvests .. " of " .. kHarvests .. ": " .. coins .. " coins")
      if Farm.OnHarvest then Farm.OnHarvest(harvests, field.Transform) end
      if harvests == kHarvests then
        Framework.TimerManager.ReleaseTimer(timer)
        timer = 0
        onHarvested(coins)
      end
    end, 0, nil)
  end)
end

-- A reward paid out on top of the harvest.
function Farm.AddCoins(extra)
  local coins = Framework.LocalStorage.GetInt(kCoinsKey, 0) + extra
  Framework.LocalStorage.SetInt(kCoinsKey, coins)
  if field ~= nil and field.Valid then
    ShowYield(coins)
  end
end

function Farm.Stop()
  FarmView.Hide()
  if timer ~= 0 then
    Framework.TimerManager.ReleaseTimer(timer)
    timer = 0
  end
  if field ~= nil and field.Valid then
    field:Release()
  end
  field = nil
end

return Farm
