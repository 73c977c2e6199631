function OnUpdate()
  GameObject.Count = GameObject.Count + 1
end
