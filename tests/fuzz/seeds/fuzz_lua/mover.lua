-- Moves its object right by one pixel a frame and counts its frames.
function OnStart()
  GameObject.X = 100
  GameObject.Title = "started"
end

function OnUpdate()
  GameObject.X = GameObject.X + 1
  GameObject.Speed = DeltaTime
  GameObject:Bump()
end
