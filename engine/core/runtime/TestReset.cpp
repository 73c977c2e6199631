// One reset of every engine-core module's global state, for tests.
#include "engine/core/runtime/TestReset.h"

#include "engine/core/assets/AssetQueue.h"
#include "engine/core/assets/Fonts.h"
#include "engine/core/assets/Images.h"
#include "engine/core/assets/Sounds.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/LogFile.h"
#include "engine/core/base/LoopHooks.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/Console.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainLoop.h"
#include "engine/core/scene/AppPointer.h"
#include "engine/core/scene/Prefabs.h"
#include "engine/core/scene/RegVars.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Puts the engine core back to its state before start-up by calling one reset function per module,
// so that a test doesn't depend on what an earlier one left behind. The calls run from the runtime
// layer down through screens, scene, assets, display and files to base, and the platform layer
// comes last. A new module with global state needs its own call here, placed before those of the
// modules it uses.
void ResetEngineCoreForTests() {
  // runtime
  ResetConsoleForTests();
  ResetEngineForTests();
  ResetMainLoopForTests();
  // screens
  ResetLoaderForTests();
  ResetScreensForTests();
  // scene
  ResetPrefabsForTests();
  ResetRegVarsForTests();
  ResetRegisteredGlobalsForTests();
  // assets
  ResetSoundsForTests();
  ResetFontsForTests();
  ResetImagesForTests();
  ResetAssetQueueForTests();
  // display
  ResetMouseForTests();
  ResetGraphicsSetupForTests();
  // files
  ResetSettingsForTests();
  ResetAppSwitchesForTests();
  ResetFoldersForTests();
  // base
  ResetLogsForTests();
  ResetSpecialInfoForTests();
  ResetLoopHooksForTests();
  ResetFrameDeltaForTests();
  ResetAppClockForTests();
  ResetReportsForTests();
  // platform
  plat::ResetInputForTests();
  plat::ResetDrawState();
  // The clear colour has its own call beside the draw state reset, so a background colour set by
  // one test doesn't show in the next one's frames.
  plat::SetClsColor(0, 0, 0);
}
