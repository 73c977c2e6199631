// Registration of the scripting module.
#include "engine/presentation/scripting/Scripting.h"

#include "engine/presentation/scripting/BuiltInObjects.h"
#include "engine/presentation/scripting/LuaScript.h"
#include "engine/presentation/scripting/Triggers.h"

// Makes the scripting module known to the engine: field and method names for the built-in objects,
// factories that create script and trigger components by block name, and the trigger palettes. The
// registered names are what Lua scripts and method-running trigger actions can look up.
void RegisterScriptingClasses() {
  RegisterClass<TAppPrimitive, TGameObject>(16).Field("PrimType", &TAppPrimitive::PrimType);
  RegisterClass<TAppSoundSource, TGameObject>(17)
      .Field("CurrVolume", &TAppSoundSource::CurrVolume)
      .Field("State", &TAppSoundSource::State)
      .Method("PlayNow", &TAppSoundSource::PlayNow)
      .Method("StopPlay", &TAppSoundSource::StopPlay)
      .Method("StartHiding", &TAppSoundSource::StartHiding)
      .Method("PausePlay", &TAppSoundSource::PausePlay)
      .Method("ResumePlay", &TAppSoundSource::ResumePlay);
  RegisterClass<TAppCurve, TGameObject>(18)
      .Field("LineThick", &TAppCurve::LineThick)
      .Field("CurveDetails", &TAppCurve::CurveDetails);
  SetComponentFactory("LuaScript", [] { return std::make_shared<TAppLuaScript>(); });
  SetComponentFactory("Trigger", [] { return std::make_shared<TAppTrigger>(); });
  // Has to happen before any trigger block is loaded, since TAppTrigger::Load finds conditions and
  // actions by id in these palettes.
  InitTriggerPalettes();
}

void ResetScriptingForTests() {
  SetComponentFactory("LuaScript", nullptr);
  SetComponentFactory("Trigger", nullptr);
  TriggerConditionPalette.clear();
  TriggerActionPalette.clear();
  ResetLuaScriptsForTests();
}
