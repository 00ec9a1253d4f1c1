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
  # No code of ours catches an exception: JSON is read through a parse that reports its errors
  # (engine/assets/DataAsset.cpp), so the browser build leaves exceptions out, and with them
  # the unwinding code of every function. What would have thrown aborts, as an uncaught
  # exception would have (nlohmann/json sees the option and aborts instead of throwing).
  add_compile_options(-fno-exceptions)
  add_link_options(-fno-exceptions -sALLOW_MEMORY_GROWTH=1)
endif()
