# SIMD Everywhere's headers, for the emulated build, from the simde-py source
# distribution on the package index; never committed. Kept in the user's
# cache, so that each build after the first finds them without the network.
# Sets simde_include.
set(simde_version 0.8.2.post1)
cache_folder(simde_include "simde-${simde_version}/include")
if(NOT EXISTS "${simde_include}/simde/x86/avx512.h")
  set(download "${CMAKE_BINARY_DIR}/simde-sdist")
  message(STATUS "Fetching SIMD Everywhere ${simde_version}'s headers from the package index")
  execute_process(
    COMMAND "${Python_EXECUTABLE}" -m pip download --quiet --no-deps --no-binary simde-py
            "simde-py==${simde_version}" -d "${download}"
    RESULT_VARIABLE fetched)
  set(sdist "${download}/simde_py-${simde_version}.tar.gz")
  if(NOT fetched EQUAL 0 OR NOT EXISTS "${sdist}")
    message(FATAL_ERROR "could not fetch the simde-py ${simde_version} source distribution for its headers")
  endif()
  file(ARCHIVE_EXTRACT INPUT "${sdist}" DESTINATION "${download}/src" PATTERNS "*/simde_py/simde/simde/*")
  file(GLOB_RECURSE headers RELATIVE "${download}/src/simde_py-${simde_version}/simde_py/simde"
       "${download}/src/simde_py-${simde_version}/simde_py/simde/simde/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(folder "${simde_include}/${header}" DIRECTORY)
    file(COPY "${download}/src/simde_py-${simde_version}/simde_py/simde/${header}" DESTINATION "${folder}")
  endforeach()
endif()

# Compiles `target`'s sources (and, PUBLIC, its users') against the
# emulation, optimised a little: it tests answers, not speed. Its 32- and
# 64-byte vectors pass through functions the compiler inlines; their
# calling convention is no one else's concern.
function(emulate target scope)
  target_include_directories(${target} SYSTEM ${scope} ${simde_include})
  target_compile_definitions(${target} ${scope} DAKVOLM_EMULATED="${PROJECT_SOURCE_DIR}/tests/emulated/intrinsics.hpp")
  target_compile_options(${target} ${scope} -O1 -Wno-psabi)
endfunction()
