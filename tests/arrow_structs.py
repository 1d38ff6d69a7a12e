"""Hand-built Arrow arrays and streams, exported through the PyCapsule
interface from ctypes structures: whatever buffers, lengths and offsets a
test wants, well-formed or not, with a count of the releases the consumer
made of what it was handed."""

import ctypes
import struct


class ArrowSchema(ctypes.Structure):
    pass


ArrowSchema._fields_ = [
    ("format", ctypes.c_char_p), ("name", ctypes.c_char_p), ("metadata", ctypes.c_char_p),
    ("flags", ctypes.c_int64), ("n_children", ctypes.c_int64),
    ("children", ctypes.POINTER(ctypes.POINTER(ArrowSchema))), ("dictionary", ctypes.POINTER(ArrowSchema)),
    ("release", ctypes.CFUNCTYPE(None, ctypes.POINTER(ArrowSchema))), ("private_data", ctypes.c_void_p),
]


class ArrowArray(ctypes.Structure):
    pass


ArrowArray._fields_ = [
    ("length", ctypes.c_int64), ("null_count", ctypes.c_int64), ("offset", ctypes.c_int64),
    ("n_buffers", ctypes.c_int64), ("n_children", ctypes.c_int64), ("buffers", ctypes.POINTER(ctypes.c_void_p)),
    ("children", ctypes.POINTER(ctypes.POINTER(ArrowArray))), ("dictionary", ctypes.POINTER(ArrowArray)),
    ("release", ctypes.CFUNCTYPE(None, ctypes.POINTER(ArrowArray))), ("private_data", ctypes.c_void_p),
]


class ArrowArrayStream(ctypes.Structure):
    pass


ArrowArrayStream._fields_ = [
    ("get_schema", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ArrowArrayStream), ctypes.POINTER(ArrowSchema))),
    ("get_next", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ArrowArrayStream), ctypes.POINTER(ArrowArray))),
    ("get_last_error", ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.POINTER(ArrowArrayStream))),
    ("release", ctypes.CFUNCTYPE(None, ctypes.POINTER(ArrowArrayStream))), ("private_data", ctypes.c_void_p),
]

_new_capsule = ctypes.pythonapi.PyCapsule_New
_new_capsule.restype = ctypes.py_object
_new_capsule.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]


# A capsule keeps a pointer to its name, which must outlive it.
_names = {}


def capsule(structure, name):
    if name is not None:
        name = ctypes.addressof(_names.setdefault(name, ctypes.create_string_buffer(name)))
    return _new_capsule(ctypes.addressof(structure), name, None)


def offsets(*values, large=False):
    return struct.pack(f"<{len(values)}{'q' if large else 'i'}", *values)


def bitmap(*bits):
    out = bytearray((len(bits) + 7) // 8)
    for i, bit in enumerate(bits):
        out[i // 8] |= bit << (i % 8)
    return bytes(out)


def view(text=b"", buffer=0, offset=0, length=None):
    """One utf8_view row: inline up to 12 bytes, else a reference (the
    prefix is not read)."""
    length = len(text) if length is None else length
    if length <= 12:
        return struct.pack("<i", length) + text.ljust(12, b"\0")
    return struct.pack("<i4sii", length, text[:4].ljust(4, b"\0"), buffer, offset)


def strings(texts, large=False):
    """(length, buffers) of a utf8 or large_utf8 array of `texts` (bytes)."""
    ends = [0]
    for text in texts:
        ends.append(ends[-1] + len(text))
    return [None, offsets(*ends, large=large), b"".join(texts)]


class Producer:
    """Exports arrays of `format`. Each array is a dict of length, buffers
    (bytes or None each) and optionally null_count, offset, dictionary
    (another such dict; the schema then gets `dictionary_format`) and
    n_buffers (to lie about the count). `exported` and `released` count the
    structures it handed over and the releases made of them."""

    def __init__(self, format, *arrays, dictionary_format=None, fail_at=None, error=b"the disk went away"):
        self.format, self.arrays, self.dictionary_format = format, arrays, dictionary_format
        self.fail_at, self.error, self.exported, self.released = fail_at, error, 0, 0
        self.keep = []

    def _schema(self, out):
        dictionary = None
        if self.dictionary_format is not None:
            dictionary = ArrowSchema(format=self.dictionary_format, name=b"", release=self._release(ArrowSchema))
            self.keep.append(dictionary)
            dictionary = ctypes.pointer(dictionary)
        out.format, out.name, out.flags = self.format, b"", 2
        out.n_children, out.dictionary, out.release = 0, dictionary, self._release(ArrowSchema)
        self.exported += 1

    def _array(self, described, out):
        buffers = [ctypes.create_string_buffer(b, len(b)) if b is not None else None for b in described["buffers"]]
        pointers = (ctypes.c_void_p * max(len(buffers), 1))(
            *[ctypes.addressof(b) if b is not None else None for b in buffers])
        self.keep += [buffers, pointers]
        out.length, out.null_count = described["length"], described.get("null_count", 0)
        out.offset, out.n_buffers = described.get("offset", 0), described.get("n_buffers", len(buffers))
        out.n_children, out.buffers = 0, pointers
        if "dictionary" in described:
            dictionary = ArrowArray()
            self._array(described["dictionary"], dictionary)
            self.exported -= 1  # released with its parent
            self.keep.append(dictionary)
            out.dictionary = ctypes.pointer(dictionary)
        out.release = self._release(ArrowArray)
        self.exported += 1

    def _release(self, kind):
        @ctypes.CFUNCTYPE(None, ctypes.POINTER(kind))
        def release(pointer):
            self.released += 1
            pointer.contents.release = type(pointer.contents.release)()
        self.keep.append(release)
        return release



class ArrayProducer(Producer):
    """The first array, through __arrow_c_array__."""

    def __arrow_c_array__(self, requested_schema=None):
        schema, array = ArrowSchema(), ArrowArray()
        self._schema(schema)
        self._array(self.arrays[0], array)
        self.keep += [schema, array]
        return capsule(schema, b"arrow_schema"), capsule(array, b"arrow_array")


class StreamProducer(Producer):
    """Every array, through __arrow_c_stream__; get_next fails with error 5
    at chunk `fail_at`, and get_last_error then gives `error`."""

    def __arrow_c_stream__(self, requested_schema=None):
        stream, chunks = ArrowArrayStream(), iter(enumerate(self.arrays))

        @ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ArrowArrayStream), ctypes.POINTER(ArrowSchema))
        def get_schema(_, out):
            self._schema(out.contents)
            return 0

        @ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ArrowArrayStream), ctypes.POINTER(ArrowArray))
        def get_next(_, out):
            index, described = next(chunks, (None, None))
            if index is not None and index == self.fail_at:
                return 5
            if described is None:
                out.contents.release = type(out.contents.release)()
            else:
                self._array(described, out.contents)
            return 0

        message = ctypes.create_string_buffer(self.error)

        @ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.POINTER(ArrowArrayStream))
        def get_last_error(_):
            return ctypes.addressof(message)

        stream.get_schema, stream.get_next, stream.get_last_error = get_schema, get_next, get_last_error
        stream.release = self._release(ArrowArrayStream)
        self.exported += 1
        self.keep += [stream, get_schema, get_next, get_last_error, message]
        return capsule(stream, b"arrow_array_stream")
