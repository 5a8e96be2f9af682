-- One round trip to the game server: an EchoRequest whose reply, an EchoResponse, carries the
-- same bytes back.
local Say = require("Demo.Say")

local Messages = {}

local kRequest = Framework.MsgUtil.MsgId("EchoRequest")
local kResponse = Framework.MsgUtil.MsgId("EchoResponse")

function Messages.Start(onReply)
  local greeting = "hello from the farm"
  Framework.NetworkManager.RegisterHotfixAction(kResponse, function(msgId, body)
    Say("EchoResponse (id " .. msgId .. "): \"" .. body .. "\"" ..
        (body == greeting and ", the round trip is complete" or ", which is not what was sent"))
    onReply()
  end)
  Framework.NetworkManager.SetSuccess(function(ok)
    if not ok then
      Say("the game server did not answer")
    end
  end)
  Say("sending EchoRequest (id " .. kRequest .. ") to the game server")
  Framework.NetworkManager.Send(kRequest, greeting)
end

function Messages.Stop()
  Framework.NetworkManager.UnregisterHotfixAction(kResponse)
  Framework.NetworkManager.SetSuccess(nil)
end

return Messages
