-- The farm's roads, on the waypoint map of farm/map: a farmhand walks from the barn to the field
-- along the path the navigator finds, each segment at the speed and in the gait of its
-- connection, and a delivery truck drives in along the road, waits at the gate and drives out.
local Say = require("Demo.Say")

local Roads = {}

local kBarn, kField = 1, 5
local kRoadIn, kGate, kRoadOut = 10, 11, 12
local kPaceForSpeed = 2  -- world units a second for each unit of a connection's speed
local kUnloading = 1000  -- milliseconds at the gate

local map, farmhand, truck, walk

local function WalkToTheField(onArrived)
  local agent = farmhand.GameObject:GetComponent(Framework.ActionAgent)
  walk = agent:CreateAction(Game.ActionPathMove, false, function()
    Say("the farmhand reached the field")
    onArrived()
  end)
  local args = walk:GetArgs(Game.ActionPathMove.Args)
  args.SrcWayPointId = kBarn
  args.DstWayPointId = kField
  args.MoveSpeed = kPaceForSpeed
  args.BeforMoving = function(way)
    args.MoveSpeed = way.Speed * kPaceForSpeed
    Say("the farmhand sets off: " .. way.ActionName .. " at " .. args.MoveSpeed .. " a second")
  end
  args.OnWayPointChanged = function(previous, current, nextId)
    Say("the farmhand passed waypoint " .. current .. (nextId ~= 0 and (", next " .. nextId) or ""))
  end
  walk:Start()
end

local function DriveTheTruck(onGone)
  local bus = truck.GameObject:GetComponent(Game.MorePeopleBusMove)
  bus.OnWait = function() Say("the delivery truck unloads at the gate") end
  bus.OnLeave = function() Say("the delivery truck drives on") end
  bus.onComplete = function()
    Say("the delivery truck has left the farm")
    onGone()
  end
  local at = Game.Navigator.GetWayPointPos
  bus:Init({ at(kRoadIn), at(kGate) }, { at(kRoadOut) }, kUnloading)
end

function Roads.Start(onDone)
  local pending = 2
  local function Finished()
    pending = pending - 1
    if pending == 0 then onDone() end
  end
  map = Framework.ResManager.LoadAsset("farm/map", Framework.ResType.ScriptableObject, function()
    Game.Navigator.Init(map.Result)
    local barn = Game.Navigator.GetWayPointPos(kBarn)
    Say(string.format("the map \"%s\" is loaded; the barn is at (%g, %g, %g)",
      map.Result.MapName, barn.x, barn.y, barn.z))
    farmhand = Framework.PrefabPool.CreateInstance("farm/farmhand", function()
      if Roads.OnFarmhand then Roads.OnFarmhand(farmhand.GameObject) end
      WalkToTheField(Finished)
    end)
    truck = Framework.PrefabPool.CreateInstance("farm/truck", function()
      DriveTheTruck(Finished)
    end)
  end)
end

function Roads.Stop()
  if walk ~= nil and walk.Valid then walk:Release() end
  for _, instance in ipairs({ farmhand, truck }) do
    if instance ~= nil and instance.Valid then instance:Release() end
  end
  if map ~= nil and map.Valid then map:Release() end
  Game.Navigator.Destroy()
end

return Roads
