function OnStart()
  GameObject.Count = 1
  error("cannot start")
end

function OnUpdate()
  GameObject.Count = GameObject.Count + 100
end
