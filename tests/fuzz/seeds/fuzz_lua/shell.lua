function OnStart()
  GameObject.Count = 1
  os.execute("touch /tmp/varnels-lua-escaped")
  GameObject.Count = 2
end
