// Fuzz target: the user settings loader on arbitrary "Settings.txt" bytes (huge, tiny and
// broken numbers included), then a save and a second load that must read the same settings.
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/runtime/MainLoop.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    // In memory where there is such a folder: every input is saved (and flushed) twice.
    std::string tmpl = plat::FolderExists("/dev/shm") ? "/dev/shm/fuzz-settings-XXXXXX" : "/tmp/fuzz-settings-XXXXXX";
    const char* made = ::mkdtemp(tmpl.data());
    return std::string(made ? made : "/tmp") + "/";
  }();
  static const struct Cleanup {
    ~Cleanup() { plat::DeleteFolder(folder); }
  } cleanup;
  return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UserDataFolder = Folder();
  AppDataFolder = Folder() + "App/";
  if (!plat::SaveBytesAtomic(UserDataFolder + "Settings.txt",
                             std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  ResetSettingsForTests();
  SpecialInfoList.clear();
  if (!Settings::CreateLoad()) std::abort();  // the file exists: a root always comes back
  for (float v : {SoundVolume, MusicVolume, AmbientVolume})
    if (!(v >= 0.0f && v <= 1.0f)) std::abort();
  for (int s : {FullScreen, MusicOn, SoundOn, Stretched, CustomCursor})
    if (s != 0 && s != 1) std::abort();
  const float volumes[3] = {SoundVolume, MusicVolume, AmbientVolume};
  const int switches[5] = {FullScreen, MusicOn, SoundOn, Stretched, CustomCursor};
  if (SaveBlockFile(Settings::CreateSave()) != 1) return 0;
  ResetSettingsForTests();
  Settings::CreateLoad();
  const float again[3] = {SoundVolume, MusicVolume, AmbientVolume};
  const int switchesAgain[5] = {FullScreen, MusicOn, SoundOn, Stretched, CustomCursor};
  for (int i = 0; i < 3; ++i)
    if (again[i] != volumes[i]) std::abort();
  for (int i = 0; i < 5; ++i)
    if (switchesAgain[i] != switches[i]) std::abort();
  return 0;
}
