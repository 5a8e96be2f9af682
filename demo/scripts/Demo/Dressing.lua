-- The farm's dressing, once its view is ready: the ripe crop pulses, the farmer's portrait shows
-- through a view rig, the prize wheel spins to a prize, a tap on the well splashes its water (the
-- prop's own effect) and plays a sparkle, and at each harvest coins fly from the field into the
-- coin counter.
local Say = require("Demo.Say")

local Dressing = {}

local kWellId = 7
local kPrizeAngle = 135

local view
local coins
local effects

local function Find(path)
  return view.Transform:Find(path).gameObject
end

function Dressing.Start(farmView)
  view = farmView
  effects = Framework.SFXManager.New()
  effects:Init(nil)
  local crop = Find("Crop")
  local pulse = crop:GetComponent(Game.MaterialColorModifier)
  pulse:EaseColor(crop:GetComponent(Engine.MeshRenderer).sharedMaterial, "_Color", 0.8,
    Game.Color.New(1, 1, 0.75, 1))
  Game.RenderTextureManager.Instance:GetMaterial("farm_view/portrait_farmer", "idle")
  Say("the ripe crop pulses (" .. tostring(pulse.IsEasing) .. ") and the farmer's portrait shows")

  local wheel = Find("Wheel"):GetComponent(Game.Turntable)
  wheel.TrunDone = function() Say("the prize wheel stopped at " .. kPrizeAngle .. " degrees") end
  wheel:Turn(kPrizeAngle)

  Game.ScenePropAnimationManager.Register(kWellId, function(well)
    effects:Play("fx/sparkle", Framework.Vector3.New(0, 0.5, 0), function(sfx)
      sfx:SetParent(well.transform)
    end, nil)
    Say("the well was tapped")
  end)

  coins = Find("CoinFly"):GetComponent(Game.FlyParticles)
  coins.OnComplete = function()
    Say("the harvest's coins are on their way to the counter")
    return true
  end
end

function Dressing.Harvest()
  if coins then coins:StartFly() end
end

function Dressing.Stop()
  Game.ScenePropAnimationManager.Remove(kWellId)
  local views = Game.RenderTextureManager.Instance
  if views then views:DisableAll() end
  if effects then effects:Destroy() end
  effects = nil
  view = nil
  coins = nil
end

return Dressing
