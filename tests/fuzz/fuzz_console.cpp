// Fuzz target: console message layout (colour codes, quotes, wrapping, the capped log) and
// the input feed parser on arbitrary text.
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/runtime/Console.h"
#include "engine/core/runtime/InputFeed.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    SetConsoleMeasure([](std::string_view s) { return 7 * static_cast<int>(plat::Utf8Length(s)); });
    OpenedGraphics::VirtualAppWidth = 300;
    OpenedGraphics::VirtualAppHeight = 200;
    OpenedGraphics::GraphicsOpen = 1;
    return true;
  }();
  (void)once;
  const std::string text = plat::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
  Console::AddText(text);
  Console::AddError(text);
  (void)Console::ExplodeCommandText(text);
  (void)Console::GetLogFile();
  Console::ConsoleLines.clear();
  (void)ParseInputFeed(text);
  return 0;
}
