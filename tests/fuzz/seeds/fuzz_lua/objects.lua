function OnStart()
  GameObject.X = GameObject.X + 1
  GameObject.PrimType = 2
  Other.CurrVolume = 0.5
  Other:PlayNow()
  local s = tostring(GameObject) .. (GameObject.Name or "")
  for k, v in pairs({1, 2, 3}) do s = s .. k .. v end
  print(s, string.format("%5.2f", math.pi), table.concat({"a", "b"}, ","))
  kept = Screen.TAppSoundSource
end
function OnUpdate()
  if kept and kept.X == nil then pcall(function() kept.X = 1 end) end
  local ok, err = pcall(Other.Bump)
  GameObject.Angle = (GameObject.Angle or 0) + 1
end
