-- Keeps another object and uses it after it is freed.
local kept
function OnStart()
  kept = Screen.Victim
end

function OnUpdate()
  if kept.X == nil then
    GameObject.Title = "gone"
    kept.X = 5
  else
    GameObject.Speed = kept.X
  end
end
