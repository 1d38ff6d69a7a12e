# Writes the size and the SHA-256 of the finished extension file (its footer
# appended) as a header for dakvolm_columns, which checks the installed file
# against them before DuckDB loads it: DuckDB verifies no signature on an
# unsigned extension, and a damaged one would crash the process that loads
# it. The size first, so that a file of another size is refused unread.
# cmake -DEXTENSION=FILE -DHEADER=OUT -P digest.cmake
file(SIZE "${EXTENSION}" size)
file(SHA256 "${EXTENSION}" digest)
file(WRITE "${HEADER}"
  "// Written by duckdb/digest.cmake at build time: the size and SHA-256 of dakvolm.duckdb_extension.\n"
  "#pragma once\n"
  "inline constexpr long long duckdb_extension_size = ${size};\n"
  "inline constexpr const char* duckdb_extension_sha256 = \"${digest}\";\n")
