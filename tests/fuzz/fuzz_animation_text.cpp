// Fuzz target: the text forms of tracks, transforms, gradients, keyframe controllers and raster
// animations, and evaluating what they parse to.
#include "engine/presentation/animation/Controller.h"
#include "engine/presentation/animation/Curves.h"
#include "engine/presentation/animation/RasterAnim.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// A parsed text written back parses to the same text again.
template <typename Parse>
void CheckStable(const std::string& text, Parse parse) {
  const std::string once = parse(text)->ToString();
  if (parse(once)->ToString() != once) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckStable(text, [](const std::string& s) { return TrackFromString(s); });
  CheckStable(text, [](const std::string& s) { return TransformFromString(s); });
  CheckStable(text, [](const std::string& s) { return GradientFromString(s); });
  TTrackPtr track = TrackFromString(text);
  TTransformPtr transform = TransformFromString(text);
  TGradientPtr gradient = GradientFromString(text);
  TAppControllerPtr controller = ControllerFromString(text);
  for (float p : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) {
    TDim d;
    track->PutDim(d, p);
    TTFR t;
    transform->PutTfr(t, p);
    TRGB c;
    gradient->PutRGB(c, p);
    (void)controller->GetValue(p);
  }
  track->Sort();
  transform->Sort();
  gradient->Sort();
  controller->Sort();
  (void)ControllerFromString(controller->Save())->Save();
  TRasterAnimPtr anim = RasterAnimFromString(text);
  (void)RasterAnimFromString(anim->Save());
  return 0;
}
