-- The barn's door, on the farmhand's way out to the field: it opens while he walks through it
-- (a trigger on the road raises its animator's "open" flag) and greets him through his OpenDoor
-- hook; the time the hook is given later, the door is shut behind him.
local Say = require("Demo.Say")

local BarnDoor = {}

local door

local function IsOpen()
  local animator = door.GameObject:GetComponent(Engine.Animator)
  return animator:GetBool(Engine.Animator.StringToHash("open"))
end

function BarnDoor.Start()
  door = Framework.PrefabPool.CreateInstance("farm/barn_door", nil)
end

-- The farmhand hears of each door he walks through.
function BarnDoor.Greet(farmhand)
  farmhand:GetComponent(Game.EntityAgent).OpenDoor = function(name, seconds)
    Say("the barn door opens for the farmhand (" .. tostring(IsOpen()) .. ", " .. name .. ")")
    Framework.TimerManager.DelayTimer(math.floor(seconds * 1000), function()
      Say("the barn door is " .. (IsOpen() and "still open" or "shut again") .. " behind him")
    end)
    return true
  end
end

function BarnDoor.Stop()
  if door ~= nil and door.Valid then door:Release() end
  door = nil
end

return BarnDoor
