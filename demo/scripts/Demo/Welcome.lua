-- The welcome of the farm: what the build is, how long the player was away, when the next
-- harvest comes, and the back key while the farm is open.
local Say = require("Demo.Say")

local Welcome = {}

local backHandle = 0

function Welcome.Start()
  local config, version = Framework.AppEntry.AppConfig, Framework.AppEntry.VersionConfig
  local settings = Framework.AppEntry.AppSettings
  Say("welcome to " .. version.FullVersion .. " on channel " .. config.ChannelId .. " ("
    .. Framework.DeviceInfo.GetPlatformName() .. ", tutorial "
    .. ((settings and settings.SkipGuide) and "skipped" or "on") .. ")")
  local away = Framework.OfflineTimer.OfflineDuration
  Say("away for " .. Framework.Utility.Text.FormatTime(math.floor(away.TotalSeconds)))
  Say("next harvest in " .. Framework.Utility.Text.FormatTime(75, true))
  backHandle = Framework.AndroidBackManager.RegisterAction(Framework.AndroidBackAction.New(function()
    Say("back key: the farm stays open")
  end))
end

function Welcome.Stop()
  Framework.AndroidBackManager.UnRegisterActionForHandle(backHandle)
end

return Welcome
