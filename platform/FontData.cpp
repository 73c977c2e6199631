// Files compiled into the program: the engine's built-in font ("INCBIN::DejaVuSans.ttf").
#include <string_view>

#include "platform/Font.h"
#include "platform/Utf8.h"

#ifndef BUILTIN_FONT_FILE
#error "BUILTIN_FONT_FILE must name the TrueType file to compile in (cmake/DataPipeline.cmake)"
#endif

// Embeds the file named by BUILTIN_FONT_FILE in read-only data between two hidden labels, and
// hands its bytes out by name. The array declarations give C++ the two label addresses, and
// GetBuiltinFile turns them into a view.
__asm__(".section .rodata\n"
        ".balign 16\n"
        ".globl plat_builtin_font_begin\n"
        ".hidden plat_builtin_font_begin\n"
        "plat_builtin_font_begin:\n"
        ".incbin \"" BUILTIN_FONT_FILE "\"\n"
        ".globl plat_builtin_font_end\n"
        ".hidden plat_builtin_font_end\n"
        "plat_builtin_font_end:\n"
        ".previous\n");

extern "C" const char plat_builtin_font_begin[] __attribute__((visibility("hidden")));
extern "C" const char plat_builtin_font_end[] __attribute__((visibility("hidden")));

namespace plat {

bool GetBuiltinFile(std::string_view name, std::string_view& bytes) {
  if (EqualsIgnoreCase(name, "DejaVuSans.ttf")) {
    // The length is the distance between the labels. The view refers to the program image itself,
    // so nothing is allocated or freed.
    bytes = std::string_view(plat_builtin_font_begin,
                             static_cast<size_t>(plat_builtin_font_end - plat_builtin_font_begin));
    return true;
  }
  return false;
}

} // namespace plat
