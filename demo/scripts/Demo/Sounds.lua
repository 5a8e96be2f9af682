-- The farm's sound and sparkle: music from the start, and at each harvest a chime and a sparkle
-- effect from the template pool over the field, which its template's SFXInfo ends after 1.5 s.
local Say = require("Demo.Say")

local Sounds = {}

local effects

function Sounds.Start()
  Framework.AudioManager.PlayMusic("audio/farm_music")
  Say("the music plays (music " .. (Framework.AudioManager.EnableMusic and "on" or "off") ..
      ", volume " .. Framework.AudioManager.MusicVolume .. ")")
  effects = Framework.SFXManager.New()
  effects:Init(nil)
end

function Sounds.Harvest(harvest, field)
  local sound = Framework.AudioManager.PlaySound2D("audio/harvest")
  effects:Play("fx/sparkle", Framework.Vector3.New(0, 1, 0), function(sfx)
    sfx:SetParent(field)
    Say("a sparkle over the field for harvest " .. harvest .. " (effect " .. sfx.Id ..
        ", sound " .. sound .. ")")
  end, function(sfx)
    Say("the sparkle of harvest " .. harvest .. " is over")
  end)
end

function Sounds.Stop()
  if effects then
    effects:Destroy()
    effects = nil
  end
  Framework.AudioManager.StopMusic()
end

return Sounds
