// Fuzz target: emitter entries of a scene file read into a standard, routed or system emitter,
// run for a few frames, saved and read again.
#include "engine/core/base/FrameDelta.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/particles/Emitters.h"
#include "platform/Clock.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The first input byte picks one of three emitter types, and the rest is parsed as the block that
// emitter loads. A holder object updates, calculates and draws it for four frames on a fake clock.
// The run traps if GetCounter exceeds Counter, or if Counter differs after the emitter is saved
// and loaded into a second one of the same kind.
std::shared_ptr<TEmitter> MakeEmitter(int kind) {
  std::shared_ptr<TEmitter> e;
  if (kind == 0)
    e = std::make_shared<TStandardEmitter>();
  else if (kind == 1)
    e = std::make_shared<TRoutedEmitter>();
  else
    e = std::make_shared<TParticleSystemEmitter>();
  InitNewGameObject(*e);
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Clock and registrations last for the whole process, so time is not reset between inputs: a
  // full run moves it on by 4 * 17 = 68.
  static plat::FakeClock clock{1000};
  static const bool ready = [] {
    RegisterGameObjectClasses();
    RegisterParticleClasses();
    plat::SetClock(&clock);
    return true;
  }();
  (void)ready;
  // Without a first byte there is no kind to read.
  if (size < 1) return 0;
  const int kind = data[0] % 3;
  const std::string text = plat::DecodeText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const TBlockFilePtr block = ParseBlockFileText(text, "fuzz.GameObject");
  auto holder = std::make_shared<TGameObject>();
  InitNewGameObject(*holder);
  std::shared_ptr<TEmitter> e = MakeEmitter(kind);
  holder->AddChild(e);
  e->LoadData(block);
  e->LoadOwn(block);
  e->Start();
  FrameDelta = 1;
  for (int frame = 0; frame < 4; ++frame) {
    clock.Advance(17);
    holder->Update();
    holder->Calculate();
    holder->Draw();
  }
  if (e->GetCounter() > e->Counter) __builtin_trap();
  const TBlockFilePtr saved = NewBlockFile("fuzz.Saved");
  e->SaveOwn(saved);
  std::shared_ptr<TEmitter> again = MakeEmitter(kind);
  again->LoadOwn(ParseBlockFileText(BlockFileText(saved), "again"));
  if (again->Counter != e->Counter) __builtin_trap();
  holder->Free();
  again->Free();
  return 0;
}
