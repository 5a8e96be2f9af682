{
  "$type": "Framework.AppSettings",
  "IsDebug": true,
  "SkipGuide": false,
  "AppId": "idle-farm-demo",
  "StoreRateUsURL": "market://details?id=com.tessarine.idlefarm"
}
