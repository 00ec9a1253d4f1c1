# Bakes ${CMAKE_BINARY_DIR}/generated/ui/atlas.json and atlas.png from assets/ui: rsvg-convert
# draws every icon of the manifest at its oversampled size, then ringmerge-atlas turns those
# pictures and the font into distance fields. Re-baked when an SVG, the manifest, the font or the
# tool changes. `ui_atlas` is the target; engine_ui and the game depend on it.
#
# The browser build cannot run the tool it compiles, so it builds the tool a second time with the
# machine's own compiler, as an external project (tools/atlas/host) inside its own build tree. That
# needs nothing from any other preset, so a clean checkout builds either preset first.
set(_ui ${PROJECT_SOURCE_DIR}/assets/ui)
set(_manifest ${_ui}/sprites.json)
set(_pictures ${CMAKE_CURRENT_BINARY_DIR}/pictures)
set(_generated ${CMAKE_BINARY_DIR}/generated/ui)
set(RINGMERGE_UI_ATLAS ${_generated}/atlas.json ${_generated}/atlas.png
    CACHE INTERNAL "The baked UI atlas: description and texture")

find_program(RINGMERGE_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH)
if(NOT RINGMERGE_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: the UI icons are drawn with it (package "
    "librsvg2-bin; scripts/setup installs it)")
endif()
find_file(RINGMERGE_UI_FONT Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT RINGMERGE_UI_FONT)
  message(FATAL_ERROR "Quicksand-Bold.ttf is missing: the UI font is baked from it (package "
    "fonts-quicksand; scripts/setup installs it)")
endif()

# The manifest names the pictures and their sizes; a change to it configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_manifest})
file(READ ${_manifest} _json)
string(JSON _oversample GET "${_json}" oversample)
string(JSON _count LENGTH "${_json}" sprites)
file(MAKE_DIRECTORY ${_pictures} ${_generated})
set(_drawn)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE ${_last})
  string(JSON _name GET "${_json}" sprites ${_i} name)
  string(JSON _solid ERROR_VARIABLE _no_solid GET "${_json}" sprites ${_i} solid)
  if(_solid)
    continue()
  endif()
  set(_svg ${_ui}/icons/${_name}.svg)
  if(NOT EXISTS ${_svg})
    message(FATAL_ERROR "${_manifest}: sprite '${_name}' has no picture: ${_svg} is missing")
  endif()
  string(JSON _w GET "${_json}" sprites ${_i} size 0)
  string(JSON _h GET "${_json}" sprites ${_i} size 1)
  math(EXPR _w "${_w} * ${_oversample}")
  math(EXPR _h "${_h} * ${_oversample}")
  set(_png ${_pictures}/${_name}.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${RINGMERGE_RSVG_CONVERT} --width=${_w} --height=${_h} --format=png
      --output=${_png} ${_svg}
    DEPENDS ${_svg} ${_manifest}
    COMMENT "Drawing UI icon ${_name}"
    VERBATIM)
  list(APPEND _drawn ${_png})
endforeach()

if(EMSCRIPTEN)
  include(ExternalProject)
  find_program(RINGMERGE_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(_host ${CMAKE_BINARY_DIR}/host-tools)
  set(_baker ${_host}/bin/ringmerge-atlas)
  ExternalProject_Add(atlas_host_tool
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/host
    BINARY_DIR ${_host}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${RINGMERGE_HOST_CXX}
    INSTALL_COMMAND ""
    # Its own build decides whether anything changed; the bake then follows the binary's time.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_baker})
  set(_baker_depends atlas_host_tool ${_baker})
else()
  set(_baker $<TARGET_FILE:ringmerge-atlas>)
  set(_baker_depends ringmerge-atlas)
endif()

add_custom_command(
  OUTPUT ${RINGMERGE_UI_ATLAS}
  COMMAND ${_baker} --manifest ${_manifest} --font ${RINGMERGE_UI_FONT} --pictures ${_pictures}
    --out ${_generated}
  DEPENDS ${_drawn} ${_manifest} ${RINGMERGE_UI_FONT} ${_baker_depends}
  COMMENT "Baking the UI atlas"
  VERBATIM)
add_custom_target(ui_atlas DEPENDS ${RINGMERGE_UI_ATLAS})
if(TARGET engine_ui)
  add_dependencies(engine_ui ui_atlas)
endif()
if(TARGET ringmerge)
  add_dependencies(ringmerge ui_atlas)
endif()
