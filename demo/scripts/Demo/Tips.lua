-- Tips and languages: a tip event that the farm raises and shows itself, and a switch to French
-- once the harvest is in, told by the language event.
local Say = require("Demo.Say")

local Tips = {}

local onShown

local function ShowTip(e)
  Say("tip: " .. Framework.StringTable.GetWithFormat(e.StringId, e.FormatArgs))
  if onShown then
    onShown()
    onShown = nil
  end
end

local function LanguageChanged()
  Say("language is now " .. Framework.I18nManager.CurLanguageCode .. ": " ..
      Framework.StringTable.Get("demo_language"))
end

function Tips.Start(onTipShown)
  onShown = onTipShown
  Framework.EventCenter.Subscribe(Framework.Event.ShowTips, ShowTip)
  Framework.EventCenter.Subscribe(Framework.I18nManager.Event.LanguageChanged, LanguageChanged)
end

function Tips.Harvested(coins)
  Framework.I18nManager.SetLanguage(Framework.ELanguage.French)
  Framework.EventCenter.Fire(Framework.Event.ShowTips.CreateWithFormat("demo_tip_harvest", { coins }))
end

function Tips.Stop()
  Framework.EventCenter.Unsubscribe(Framework.Event.ShowTips, ShowTip)
  Framework.EventCenter.Unsubscribe(Framework.I18nManager.Event.LanguageChanged, LanguageChanged)
end

return Tips
