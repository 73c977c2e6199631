-- Every way to files, other code or precompiled chunks is closed.
function OnStart()
  local closed = 0
  for _, name in ipairs({"io", "os", "debug", "package", "require", "dofile", "loadfile", "load", "module",
                         "getfenv", "setfenv", "coroutine", "newproxy"}) do
    if _G[name] == nil then closed = closed + 1 end
  end
  if string.dump == nil then closed = closed + 1 end
  local f, err = loadstring("\27Lua\81\0\1\4\4\4\8\0")
  if f == nil and string.find(err, "precompiled") then closed = closed + 1 end
  local g = loadstring("return 6 * 7")
  if g and g() == 42 then closed = closed + 1 end
  GameObject.Count = closed
end
