-- The farm's outside services: a rewarded ad that doubles the harvest, the analytics events of
-- the offer, and a notification that tells the player when the next crops are ready.
local Say = require("Demo.Say")

local Rewards = {}

local Analytics = Framework.Sdk.AnalyticsManager
local kAdPoint = "DoubleCoins"
local kRetryMs = 1000
local kAttempts = 10
local kCropsReadyInMs = 20000
local kTitle = "Idle Farm"
local kCropsReady = "Your crops are ready"

local function Track(scene, coins)
  Analytics.Inst:LogEvent(scene, Analytics.A_TYPE_ALL)
    :AddParam("coins", coins, Analytics.A_TYPE_ALL)
    :Flush()
end

-- The notification of an earlier run is replaced by this run's.
function Rewards.Start()
  local push = Framework.Sdk.PushNotificationManager.Inst
  push:CancelAllNotifications()
  push:PushLocalNotification(kTitle, kCropsReady,
    Framework.ServerTime.GetTimeStampMs() + kCropsReadyInMs, false)
  Say("a \"" .. kCropsReady .. "\" notification is due in " .. (kCropsReadyInMs // 1000) .. " s")
end

-- Offers the ad for `coins`; `addCoins(extra)` pays out the reward, `onDone` ends the offer. An ad
-- that is not ready yet is asked for again a second later.
function Rewards.Offer(coins, addCoins, onDone)
  Track("DoubleRewardAdExpose", coins)
  local attempts = 0
  local function Ask()
    attempts = attempts + 1
    Track("DoubleRewardAdClick", coins)
    local showing = Framework.Sdk.AdManager.Inst:ShowRewardAd(function(rewarded)
      if rewarded then
        addCoins(coins)
        Track("DoubleRewardAdSuccess", coins)
        Say("the ad was watched: " .. coins .. " more coins")
      else
        Say("the ad closed without a reward")
      end
      onDone()
    end, kAdPoint, nil, function(state, adPoint)
      Say("ad " .. adPoint .. ": state " .. state)
    end)
    if not showing and attempts < kAttempts then
      Framework.TimerManager.DelayTimer(kRetryMs, Ask)
    elseif not showing then
      Say("no ad to show; the harvest stays as it is")
      onDone()
    end
  end
  Ask()
end

return Rewards
