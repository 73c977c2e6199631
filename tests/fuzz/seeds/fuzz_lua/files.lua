function OnStart()
  GameObject.Count = 1
  local f = io.open("/tmp/varnels-lua-escaped", "w")
  GameObject.Count = 2
end
