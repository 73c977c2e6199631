# Generated data, made by the build into <build>/DataFolder beside the copy of data/:
# - every assets/drawings/**/X.svg becomes DataFolder/**/X.png (rsvg-convert);
# - every recipe of assets/sounds/Recipes.txt becomes DataFolder/<name>.ogg (soundgen, then sox);
# - the DejaVu fonts of fonts-dejavu-core, with their licence, go into DataFolder/App/.
# The target `generated_data` builds all of it; `datafolder` depends on it.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX_PROGRAM sox REQUIRED)

set(GEN_DIR ${CMAKE_BINARY_DIR}/generated)
set(generated_outputs)

# Drawings.
file(GLOB_RECURSE drawing_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/drawings/*.svg)
foreach(svg ${drawing_sources})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/drawings ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(png ${DATA_OUT}/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png -o ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing ${rel_png}")
  list(APPEND generated_outputs ${png})
endforeach()

# Sounds: one soundgen run writes every WAV; each is then encoded on its own (in parallel).
set(sound_recipes ${CMAKE_SOURCE_DIR}/assets/sounds/Recipes.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sound_recipes})
file(STRINGS ${sound_recipes} recipe_heads REGEX "^(sound|music)[ \t]+[^ \t]+")
set(sound_names)
foreach(head ${recipe_heads})
  string(REGEX REPLACE "^(sound|music)[ \t]+([^ \t]+).*$" "\\2" name "${head}")
  list(APPEND sound_names ${name})
endforeach()
set(wav_outputs)
foreach(name ${sound_names})
  list(APPEND wav_outputs ${GEN_DIR}/wav/${name}.wav)
endforeach()
add_custom_command(OUTPUT ${wav_outputs}
  COMMAND soundgen ${sound_recipes} ${GEN_DIR}/wav
  DEPENDS soundgen ${sound_recipes}
  COMMENT "Synthesising sounds and music")
foreach(name ${sound_names})
  set(ogg ${DATA_OUT}/${name}.ogg)
  get_filename_component(ogg_dir ${ogg} DIRECTORY)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ogg_dir}
    COMMAND ${SOX_PROGRAM} -q ${GEN_DIR}/wav/${name}.wav -C 3 ${ogg}
    DEPENDS ${GEN_DIR}/wav/${name}.wav
    COMMENT "Encoding ${name}.ogg")
  list(APPEND generated_outputs ${ogg})
endforeach()

# Fonts, with the package's licence beside them.
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${DATA_OUT}/App/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}/App
    COMMAND ${CMAKE_COMMAND} -E copy ${DEJAVU_DIR}/${font} ${DATA_OUT}/App/${font}
    DEPENDS ${DEJAVU_DIR}/${font}
    COMMENT "Copying ${font}")
  list(APPEND generated_outputs ${DATA_OUT}/App/${font})
endforeach()
add_custom_command(OUTPUT ${DATA_OUT}/App/DejaVuFonts-License.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}/App
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-dejavu-core/copyright ${DATA_OUT}/App/DejaVuFonts-License.txt
  DEPENDS /usr/share/doc/fonts-dejavu-core/copyright
  COMMENT "Copying the DejaVu font licence")
list(APPEND generated_outputs ${DATA_OUT}/App/DejaVuFonts-License.txt)

add_custom_target(generated_data ALL DEPENDS ${generated_outputs})
add_dependencies(datafolder generated_data)

# The engine's built-in default font is compiled into the platform library ("INCBIN::").
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/FontData.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS BUILTIN_FONT_FILE="${DEJAVU_DIR}/DejaVuSans.ttf")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/FontData.cpp APPEND PROPERTY
  OBJECT_DEPENDS ${DEJAVU_DIR}/DejaVuSans.ttf)
