// Start-up of the scripting module: the classes of the built-in objects, the component
// factories of "LuaScript" and "Trigger" blocks and the trigger palettes.
#pragma once

// Called once by the start-up program (after the scene classes are registered).
void RegisterScriptingClasses();
// Back to the state before RegisterScriptingClasses (palettes, factories, script limits).
void ResetScriptingForTests();
