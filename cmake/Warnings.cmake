# Warnings are errors in our own code; third-party headers come in as system includes.
add_library(ringmerge_warnings INTERFACE)
target_compile_options(ringmerge_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(ringmerge_warnings INTERFACE -fcoroutines)
else()
  # clang 14 with libc++ 14 has only the experimental coroutine header (see engine/core/Coroutine.h).
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

if(RINGMERGE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(RINGMERGE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RINGMERGE_FUZZ needs clang (libFuzzer): configure with the fuzz preset")
  endif()
  # Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(EMSCRIPTEN)
  # nlohmann/json reports bad data through exceptions; the browser build keeps them, as
  # WebAssembly's own exceptions: far less code than the JavaScript-assisted kind.
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
endif()
