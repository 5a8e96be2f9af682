-- The farmer and the crop, driven by actions. The crop grows through its animator's stages (a
-- sequence of waits and animator parameters); a small state machine walks the farmer from rest
-- to the field, harvests once the crop is ripe, and lets him rest again.
local Say = require("Demo.Say")

local Farmer = {}

local IDLE, WALKING, HARVESTING = 0, 1, 2
local kField = Framework.Vector3.New(4, 0, 2)

local farmer
local fsm
local ripe = false

local function Hash(name)
  return Engine.Animator.StringToHash(name)
end

-- An action of `class` on `agent`, its args filled by `fill`.
local function Action(agent, class, fill)
  local act = fsm:CreateAction(class, agent)
  if fill then fill(act:GetArgs()) end
  return act
end

local function Composite(class, agent, parts)
  local composite = fsm:CreateAction(class, agent)
  for _, part in ipairs(parts) do composite:AddSubAction(part) end
  return composite
end

local function Delegate(agent, fn)
  return Action(agent, Framework.ActionDelegate, function(args) args:SetDelegate(fn) end)
end

-- Seed, then sprout, then ripe, half a second apart.
local function GrowCrop(crop)
  local grow = crop:CreateAction(Framework.ActionSequence, true, function()
    ripe = true
    Say("the crop is ripe (growth " .. crop.gameObject:GetComponent(Engine.Animator):GetInteger(Hash("Growth")) .. ")")
  end)
  local function Part(class, fill)
    local part = crop:CreateAction(class, false, nil)
    if fill then fill(part:GetArgs()) end
    grow:AddSubAction(part)
  end
  for stage, state in ipairs({ "Sprout", "Ripe" }) do
    Part(Framework.ActionWait, function(args) args.Duration = 0.5 end)
    Part(Framework.ActionSetAnimatorInt, function(args)
      args:SetParamName("Growth")
      args.Value = stage
    end)
    Part(Framework.ActionPlayAnimation, function(args) args:SetStateName(state) end)
  end
  grow:Start()
end

local function BuildStateMachine(agent, onHarvested)
  fsm = Framework.FSM.New()
  fsm:Init()
  fsm:CreateState(IDLE, Composite(Framework.ActionSequence, agent, {
    Action(agent, Framework.ActionSetAnimatorBool, function(args) args:SetParamName("Walking") end),
    Action(agent, Framework.ActionPlayAnimation, function(args) args:SetStateName("Idle") end),
    Action(agent, Framework.ActionWait, function(args) args.Duration = 0.5 end),
  }))
  fsm:CreateState(WALKING, Composite(Framework.ActionSpawn, agent, {
    Action(agent, Framework.ActionSetAnimatorBool, function(args)
      args:SetParamName("Walking")
      args.Value = true
    end),
    Action(agent, Framework.ActionPlayAnimation, function(args) args:SetStateName("Walk") end),
    Action(agent, Framework.ActionMoveToPos, function(args)
      args.Duration = 1.0
      args.DstPos = kField
    end),
  }))
  fsm:CreateState(HARVESTING, Composite(Framework.ActionSequence, agent, {
    Delegate(agent, function() return ripe end),
    Action(agent, Framework.ActionPlayAnimation, function(args)
      args:SetStateName("Harvest")
      args.WaitAnimationFinish = true
    end),
    Delegate(agent, function()
      local at = agent.transform.localPosition
      Say(string.format("the farmer harvested the crop at (%.1f, %.1f)", at.x, at.z))
      fsm:SetStateSuccessTrans(IDLE, -1)  -- one harvest, then rest for good
      onHarvested()
      return true
    end),
  }))
  fsm:SetStateSuccessTrans(IDLE, WALKING)
  fsm:SetStateSuccessTrans(WALKING, HARVESTING)
  fsm:SetStateSuccessTrans(HARVESTING, IDLE)
  -- Reaching the field before the crop is ripe fails the harvest: walk on the spot once more.
  fsm:SetStateFailureTrans(HARVESTING, WALKING)
  fsm:Startup(IDLE)
  Say("the farmer rests, then walks to the field")
end

function Farmer.Start(onHarvested)
  farmer = Framework.PrefabPool.CreateInstance("farm/farmer/farmer", function()
    local agent = farmer.GameObject:GetComponent(Framework.ActionAgent)
    GrowCrop(farmer.Transform:Find("Crop").gameObject:GetComponent(Framework.ActionAgent))
    BuildStateMachine(agent, onHarvested)
  end)
end

function Farmer.Stop()
  if fsm ~= nil then
    fsm:Clear()
    fsm = nil
  end
  if farmer ~= nil and farmer.Valid then
    farmer:Release()
  end
  farmer = nil
end

return Farmer
