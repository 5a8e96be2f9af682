-- One readable console line from the farm.
return function(text)
  Framework.Log.Info("[farm] " .. text)
end
