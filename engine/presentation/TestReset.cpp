// One reset of every presentation module's global state, for tests.
#include "engine/presentation/TestReset.h"

#include "engine/presentation/animation/Curves.h"
#include "engine/presentation/particles/Emitters.h"
#include "engine/presentation/scripting/Scripting.h"
#include "engine/presentation/text/TextClass.h"
#include "engine/presentation/widgets/UIObject.h"

void ResetPresentationForTests() {
  ResetScriptingForTests();
  ResetParticlesForTests();
  ResetWidgetsForTests();
  ResetTextClassesForTests();
  ResetCurveLibrariesForTests();
}
