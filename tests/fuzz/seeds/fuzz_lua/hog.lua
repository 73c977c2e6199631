local hoard = {}
function OnUpdate()
  GameObject.Count = GameObject.Count + 1
  while true do hoard[#hoard + 1] = string.rep("x", 4096) .. #hoard end
end
