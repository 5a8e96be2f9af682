-- The entry of the sample idle farm. Startup runs once the shell has booted and handed over;
-- it starts the farm's pieces and, once each has shown itself, reports the end of the set-up
-- (which hides the loading screen) and ends the run.
local Farm = require("Demo.Farm")
local Farmer = require("Demo.Farmer")
local Messages = require("Demo.Messages")
local Tips = require("Demo.Tips")
local Say = require("Demo.Say")
local Ranking = require("Demo.Ranking")
local Shop = require("Demo.Shop")
local Rewards = require("Demo.Rewards")
local Welcome = require("Demo.Welcome")
local Sounds = require("Demo.Sounds")
local FarmView = require("Demo.FarmView")
local Dressing = require("Demo.Dressing")
local Roads = require("Demo.Roads")
local BarnDoor = require("Demo.BarnDoor")

local AppEntry = {}

-- What must happen before the set-up is complete, and whether it has.
local pending = { farm = true, echo = true, tips = true, farmer = true, ad = true, ranking = true,
                  shop = true, roads = true }
local completed = false

local function Done(part)
  pending[part] = nil
  if completed or next(pending) ~= nil then
    return
  end
  completed = true
  Framework.AppEntry.AppSetupCompleted()
  Say("set-up complete: AppSetupCompleted raised, the loading screen goes away")
  -- One more second of farm life, then the showcase ends the run.
  Framework.TimerManager.DelayTimer(1000, function()
    Say("the showcase is over; quitting")
    Framework.AppEntry.Quit()
  end)
end

function AppEntry.Startup()
  Say("Startup: the farm script runs (language " .. Framework.I18nManager.CurLanguageCode .. ")")
  Welcome.Start()
  Tips.Start(function() Done("tips") end)
  Ranking.Start(function() Done("ranking") end)
  Shop.Start(function() Done("shop") end)
  Messages.Start(function() Done("echo") end)
  Sounds.Start()
  FarmView.OnReady = Dressing.Start
  Farm.OnHarvest = function(harvest, field)
    Sounds.Harvest(harvest, field)
    Dressing.Harvest()
  end
  Farmer.Start(function() Done("farmer") end)
  BarnDoor.Start()
  Roads.OnFarmhand = BarnDoor.Greet
  Roads.Start(function() Done("roads") end)
  Rewards.Start()
  Farm.Start(function(coins)
    Tips.Harvested(coins)
    Rewards.Offer(coins, Farm.AddCoins, function() Done("ad") end)
    Done("farm")
  end)
end

function AppEntry.Destroy()
  Farm.Stop()
  Ranking.Stop()
  Shop.Stop()
  Sounds.Stop()
  Farmer.Stop()
  Roads.Stop()
  BarnDoor.Stop()
  Messages.Stop()
  Tips.Stop()
  Welcome.Stop()
  Say("Destroy: the farm is put away")
end

return AppEntry
