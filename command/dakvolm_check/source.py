"""The input file opened once: its compression (gzip, zstd, a zip archive's
one file) told from its first bytes or its name, its bytes as one stream,
and its start, from which its format and encoding are told."""

import codecs
import pathlib
import zipfile
from functools import cached_property

import pyarrow as pa

# What is read of a file's start to tell what it is: its format, encoding,
# delimiter and names.
HEAD = 1 << 20


class InputError(Exception):
    """A file that cannot be read as asked: one line for the user."""


def listed(names, shown=20):
    """Names for a message, the first `shown` of a long list."""
    if len(names) <= shown:
        return ", ".join(names)
    return f"{', '.join(names[:shown])} and {len(names) - shown:,} more"


# What first bytes and a name say of compression; a format's own magic
# number is its row's in formats.FORMATS. An empty zip archive is its end
# record alone.
COMPRESSIONS = {".gz": "gzip", ".gzip": "gzip", ".zst": "zstd", ".zstd": "zstd"}
MAGIC = {b"\x1f\x8b": "gzip", b"\x28\xb5\x2f\xfd": "zstd", b"PK\x03\x04": "zip", b"PK\x05\x06": "zip"}
UNSUPPORTED = {b"BZh": "bzip2-compressed", b"\xfd7zXZ\x00": "xz-compressed",
               b"\xd0\xcf\x11\xe0": "an old Excel workbook: export it as CSV"}
NAMED = {"gzip": "a gzip file", "zstd": "a zstd file", "zip": "a zip archive"}


def compression_of(path: pathlib.PurePath) -> str | None:
    """The compression a name's last suffix says, if any."""
    return COMPRESSIONS.get(path.suffix.lower())


def magic_of(head: bytes, formats: dict[bytes, str] | None = None) -> str | None:
    """"gzip", "zstd" or "zip", or the name of one of `formats` (by magic
    number), where the first bytes say so; None for anything else."""
    known = {**MAGIC, **(formats or {})}
    return next((what for magic, what in known.items() if head.startswith(magic)), None)


def refuse_unsupported(path, head: bytes, inside_zip: bool):
    for magic, what in UNSUPPORTED.items():
        if head.startswith(magic):
            raise InputError(f"{path}: unsupported format, {what}" + (" inside a zip archive" if inside_zip else ""))
    if inside_zip and magic_of(head) in NAMED:
        raise InputError(f"{path}: unsupported format, {NAMED[magic_of(head)]} inside a zip archive")


def zip_member(path, archive: zipfile.ZipFile, wanted: str | None) -> str:
    """The file of a zip archive to read: `wanted`, else its only one. A
    workbook is no archive of files to read."""
    names = [info.filename for info in archive.infolist() if not info.is_dir()]
    if "[Content_Types].xml" in names and any(n.startswith("xl/") for n in names):
        raise InputError(f"{path}: unsupported format, an Excel workbook: export it as CSV")
    if not names:
        folders = " (only folders)" if archive.infolist() else ""
        raise InputError(f"{path}: an empty zip archive, no file in it{folders}")
    if wanted is not None:
        if wanted not in names:
            raise InputError(f"{path} holds no {wanted!r}; it holds: {listed(names, 8)}")
        return wanted
    if len(names) != 1:
        raise InputError(f"{path} holds {len(names)} files ({', '.join(names[:8])}{', ...' if len(names) > 8 else ''}"
                         "): name one with --member")
    return names[0]


class Source:
    """The input, opened once: its bytes as a stream (inflated from gzip,
    zstd, or the one file of a zip archive read in place), whose first MiB,
    `head`, tells what the file is and is given back in front of the rest
    by read(); tell() is the place in the file, for the progress bar. A
    file whose first bytes are the magic number of one of `whole` (format
    names by magic, Parquet's) is read by that format's own reader from
    `file`. `named` is the name the format is told from: the file's, or
    its zip member's."""

    def __init__(self, path: pathlib.Path, wanted_member: str | None, whole: dict[bytes, str] | None = None):
        self.path, self.member, self.compression = path, None, None
        self.file = pa.OSFile(str(path))
        self._archive = self._stream = None
        try:
            first = self.file.read(8)
            self.file.seek(0)
            self.magic = magic_of(first, whole)
            self.named = path
            if first.startswith(b"PK\x05\x06"):
                raise InputError(f"{path}: an empty zip archive, no file in it")
            if self.magic == "zip":
                try:
                    self._archive = zipfile.ZipFile(self.file)
                except zipfile.BadZipFile as error:
                    raise InputError(f"{path}: a damaged zip archive: {error}") from None
                self.member = zip_member(path, self._archive, wanted_member)
                self._stream = self._archive.open(self.member)
                self.compression, self.named = "zip", pathlib.PurePath(self.member)
            elif self.magic is not None and self.magic not in MAGIC.values():
                self.head = first
                self._rest = b""
                return
            else:
                self.compression = self.magic if self.magic in ("gzip", "zstd") else compression_of(path)
                self._stream = pa.CompressedInputStream(self.file, self.compression) if self.compression else self.file
            try:
                self.head = self._stream.read(HEAD)
            except (OSError, pa.ArrowException, zipfile.BadZipFile) as error:
                raise InputError(f"{path}: cannot be read as {self.compression or 'text'}: {error}") from None
            if self.magic == "zip":
                refuse_unsupported(path, self.head, True)
                inner = magic_of(self.head, whole)
                if inner is not None and inner not in MAGIC.values():
                    raise InputError(f"{path}: a {inner} file inside a zip archive: unzip it first")
            else:
                refuse_unsupported(path, first, False)
            self._rest = self.head
        except BaseException:
            self.close()
            raise

    def read(self, size=-1) -> bytes:
        if self._rest:
            if size is None or size < 0:
                data, self._rest = self._rest + self._stream.read(), b""
            else:
                data, self._rest = self._rest[:size], self._rest[size:]
            return data
        return self._stream.read(size)

    def reach_line_end(self, limit: int):
        """The head made to hold its first line whole, where that is longer
        than the head (a header of many thousand columns), up to `limit`
        bytes; before anything is read."""
        while b"\n" not in self.head and len(self.head) < limit:
            more = self._stream.read(HEAD)
            if not more:
                break
            self.head += more
            self._rest += more
        self.__dict__.pop("text", None)

    def tell(self) -> int:
        return 0 if self.file.closed else self.file.tell()

    @cached_property
    def text(self) -> str:
        """The head as text, its byte-order mark dropped (decoded once)."""
        return without_bom(self.head.decode("utf-8", errors="replace"))

    def close(self):
        for part in (self._stream, self._archive):
            if part is not None and part is not self.file:
                part.close()
        self.file.close()


def looks_like_text(head: bytes) -> bool:
    """No NUL and no control character but tab and line breaks in the first
    4 KiB: text in any 8-bit encoding (a Latin-1 export's accents included)."""
    text = head[:4096].decode("utf-8", errors="replace")
    return not any(c < " " and c not in "\t\r\n" for c in text)


BOM = "\ufeff"


def without_bom(text: str) -> str:
    """A byte-order mark, as Excel's "CSV UTF-8" starts a file with, is no
    part of the first name (pyarrow's readers skip it too)."""
    return text[1:] if text.startswith(BOM) else text


def detect_encoding(head: bytes) -> str:
    """UTF-8 where the file's first MiB is UTF-8, else Windows-1252, what
    Brazilian government exports and Excel write (Latin-1 where a byte is
    one Windows-1252 leaves undefined). The identifiers are ASCII either way."""
    for encoding in ("utf-8", "cp1252"):
        try:
            # A character cut at the end of the sample is no fault of the file.
            codecs.getincrementaldecoder(encoding)().decode(head, final=False)
            return encoding
        except UnicodeDecodeError:
            pass
    return "latin-1"
