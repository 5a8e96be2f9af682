-- The shop: four cards on a paging view, the third locked, and a coin counter that shows the
-- farm's fortune through Digital. A scripted flick pages between the cards.
local Say = require("Demo.Say")

local Shop = {}

local kFortune = 123456789012345
local kPrices = { 1500, 2500000, 987654321, 4.2e13 }

local screen

local function Label(name)
  return screen.Transform:Find(name).gameObject:GetComponent(Engine.Text)
end

function Shop.Start(onShown)
  screen = Framework.PrefabPool.CreateInstance("ui/shop", function()
    Label("Coins").text = Game.Digital.ToShow(kFortune, true) .. " coins"
    for card, price in ipairs(kPrices) do
      Label("Pager/Content/Card" .. card .. "/Price").text = Game.Digital.ToShow(price, true)
    end
    local pager = screen.Transform:Find("Pager").gameObject:GetComponent(Game.ScrollRectBase)
    pager:SetLocks({ false, false, true, false })
    pager.EndDragItem = function(page)
      Say("shop: a flick settled on card " .. (page + 1) .. " of 4")
    end
    Say("shop: the counter shows " .. Label("Coins").text)
    pager:SetPage(1, true, function()
      Say("shop: card 2 costs " .. Label("Pager/Content/Card2/Price").text)
      if onShown then
        onShown()
        onShown = nil
      end
    end)
  end)
end

function Shop.Stop()
  if screen ~= nil and screen.Valid then
    screen:Release()
  end
  screen = nil
end

return Shop
