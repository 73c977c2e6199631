function OnUpdate()
  GameObject.Count = GameObject.Count + 1
  while true do end
end
