# Small helpers so every folder's CMakeLists stays a few lines.

# ringmerge_library(<target> [DEPS <targets>...])
# A static library of every .cpp in the calling folder; includes are rooted at the repository.
function(ringmerge_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)  # header-only
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ringmerge_warnings)
endfunction()

# ringmerge_test(<name> [DEPS <targets>...]) - one GoogleTest executable of every .cpp in the
# calling folder, registered with CTest. Browser builds run under Node.
function(ringmerge_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock ringmerge_warnings)
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)
    add_test(NAME ${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY RINGMERGE_TEST_TARGETS ${name})
  # A hang fails the run instead of eating CI's time.
  set_tests_properties(${name} PROPERTIES TIMEOUT 900
    ENVIRONMENT "RINGMERGE_ROOT=${PROJECT_SOURCE_DIR};RINGMERGE_BIN=${PROJECT_BINARY_DIR}")
endfunction()

# ringmerge_bench(<name> [DEPS <targets>...])
function(ringmerge_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark ringmerge_warnings)
endfunction()

# ringmerge_subfolders() - adds every sub-folder of the calling folder that has a CMakeLists.txt;
# folders that own no code yet are skipped.
function(ringmerge_subfolders)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endfunction()
