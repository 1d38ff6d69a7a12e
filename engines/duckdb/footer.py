"""Appends the metadata DuckDB reads at the end of a loadable extension file:
python footer.py FILE PLATFORM C_API_VERSION EXTENSION_VERSION.

DuckDB reads the file's last 512 bytes: eight 32-byte fields, the last one
first, then a 256-byte signature (zero: the file is unsigned). They close a
WebAssembly custom section named "duckdb_signature", whose header comes first."""

import sys


def footer(platform, c_api_version, extension_version):
    fields = [b"4", platform.encode(), c_api_version.encode(), extension_version.encode(), b"C_STRUCT", b"", b"", b""]
    for field in fields:
        if len(field) > 32:
            raise SystemExit(f"a metadata field holds at most 32 bytes: {field!r}")
    name = b"duckdb_signature"
    # Section id 0, its length 531 as LEB128, the name's length and the name,
    # the payload's length 512 as LEB128.
    header = b"\x00" + bytes([0x93, 0x04]) + bytes([len(name)]) + name + bytes([0x80, 0x04])
    return header + b"".join(f.ljust(32, b"\x00") for f in reversed(fields)) + bytes(256)


if __name__ == "__main__":
    path, platform, c_api_version, extension_version = sys.argv[1:5]
    with open(path, "ab") as file:
        file.write(footer(platform, c_api_version, extension_version))
