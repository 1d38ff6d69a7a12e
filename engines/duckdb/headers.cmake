# DuckDB's C extension headers (duckdb.h, duckdb_extension.h), for
# DAKVOLM_DUCKDB_VERSION, from the duckdb source distribution on the package
# index; never committed. Kept in the user's cache, so that each build after
# the first finds them without the network. Sets duckdb_include.
cache_folder(duckdb_include "duckdb-${DAKVOLM_DUCKDB_VERSION}/include")
if(NOT EXISTS "${duckdb_include}/duckdb_extension.h")
  set(download "${CMAKE_BINARY_DIR}/duckdb-sdist")
  message(STATUS "Fetching DuckDB ${DAKVOLM_DUCKDB_VERSION}'s C extension headers from the package index")
  # --no-binary for duckdb alone: its build requirements come as wheels.
  execute_process(
    COMMAND "${Python_EXECUTABLE}" -m pip download --quiet --no-deps --no-binary duckdb
            "duckdb==${DAKVOLM_DUCKDB_VERSION}" -d "${download}"
    RESULT_VARIABLE fetched)
  set(sdist "${download}/duckdb-${DAKVOLM_DUCKDB_VERSION}.tar.gz")
  if(NOT fetched EQUAL 0 OR NOT EXISTS "${sdist}")
    message(FATAL_ERROR "could not fetch the duckdb ${DAKVOLM_DUCKDB_VERSION} source distribution for its headers; "
                        "build without the DuckDB extension with -DDAKVOLM_DUCKDB=OFF "
                        "(pip: -C cmake.define.DAKVOLM_DUCKDB=OFF)")
  endif()
  file(ARCHIVE_EXTRACT INPUT "${sdist}" DESTINATION "${download}/src"
       PATTERNS "*/external/duckdb/src/include/duckdb.h" "*/external/duckdb/src/include/duckdb_extension.h")
  file(GLOB_RECURSE headers "${download}/src/*/duckdb.h" "${download}/src/*/duckdb_extension.h")
  file(MAKE_DIRECTORY "${duckdb_include}")
  file(COPY ${headers} DESTINATION "${duckdb_include}")
endif()
