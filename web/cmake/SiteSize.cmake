# Prints what a player downloads: the wasm, js and data files, raw and gzip-compressed (level 9,
# as a web server would send them).
#   cmake -DSITE=<folder> -P SiteSize.cmake
if(NOT DEFINED SITE OR NOT IS_DIRECTORY "${SITE}")
  message(FATAL_ERROR "SiteSize: SITE must name the site folder (got '${SITE}')")
endif()

set(_scratch "${SITE}/../site-size")
file(MAKE_DIRECTORY "${_scratch}")

function(_kib bytes out)
  math(EXPR _tenths "(${bytes} * 10 + 512) / 1024")
  math(EXPR _whole "${_tenths} / 10")
  math(EXPR _frac "${_tenths} % 10")
  set(${out} "${_whole}.${_frac} KiB" PARENT_SCOPE)
endfunction()

set(_raw_total 0)
set(_gz_total 0)
foreach(_name ringmerge.wasm ringmerge.js ringmerge.data)
  set(_file "${SITE}/${_name}")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "SiteSize: ${_file} is missing")
  endif()
  file(SIZE "${_file}" _raw)
  file(ARCHIVE_CREATE OUTPUT "${_scratch}/${_name}.gz" PATHS "${_file}"
    FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  file(SIZE "${_scratch}/${_name}.gz" _gz)
  math(EXPR _raw_total "${_raw_total} + ${_raw}")
  math(EXPR _gz_total "${_gz_total} + ${_gz}")
  _kib(${_raw} _raw_text)
  _kib(${_gz} _gz_text)
  message(STATUS "web size: ${_name}: ${_raw} bytes (${_raw_text}), gzip ${_gz} bytes (${_gz_text})")
endforeach()
_kib(${_raw_total} _raw_text)
_kib(${_gz_total} _gz_text)
message(STATUS "web size: download total: ${_raw_total} bytes (${_raw_text}), gzip ${_gz_total} bytes (${_gz_text})")
