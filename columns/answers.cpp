// BooleanColumn, and the Arrow structures it exports: a boolean schema, one
// array per chunk (or all chunks as one), a stream of the chunks.
#include "answers.hpp"

#include <algorithm>
#include <new>

#include "arrow/bitmap.hpp"
#include "interpreter/guard.hpp"
#include "messages.hpp"

namespace dakvolm::columns {

namespace {

// Our own heap object for what a release callback frees.
template <class T, class... Arguments>
T* create(Arguments&&... arguments) {
    // Pairs with destroy below: the memory comes from own_allocator, so a plain delete must not be
    // used on it.
    return new (own_allocator<T>().allocate(1)) T(std::forward<Arguments>(arguments)...);
}

// Only for objects made by create<T> with the same T: it runs the destructor by hand, then returns
// the one slot to the allocator that gave it.
template <class T>
void destroy(T* object) noexcept {
    object->~T();
    own_allocator<T>().deallocate(object, 1);
}

// A null release is how the Arrow C interface marks a structure as released. The schema owns no
// memory, so setting the mark is all there is to do.
void release_schema(ArrowSchema* schema) noexcept { schema->release = nullptr; }

// A nullable boolean field with no name; its strings are static.
void export_schema(ArrowSchema* out) noexcept {
    *out = ArrowSchema{"b", "", nullptr, ARROW_FLAG_NULLABLE, 0, nullptr, nullptr, release_schema, nullptr};
}

// The private data of one exported array. It shares ownership of the chunk, so the bits stay alive
// after the column or the stream they came from is gone, and it holds the pointer table that
// ArrowArray::buffers refers to.
struct exported_array {
    std::shared_ptr<const answer_chunk> chunk;
    const void* buffers[2] = {nullptr, nullptr};
};

// Drops this array's share of the chunk and frees the pointer table with it. It touches no Python
// object. The mark goes on last, since private_data is still needed for the line before.
void release_array(ArrowArray* array) noexcept {
    destroy(static_cast<exported_array*>(array->private_data));
    array->release = nullptr;
}

void export_array(std::shared_ptr<const answer_chunk> chunk, ArrowArray* out) {
    // The chunk moves into the heap object first; everything after reads it from there, because
    // the parameter is empty by then.
    auto* exported = create<exported_array>(std::move(chunk));
    const answer_chunk& c = *exported->chunk;
    // Arrow's order for a boolean array is validity first, then values. A null validity pointer
    // says that no row is missing, which is why the null count is exported as 0 in that case.
    exported->buffers[0] = c.validity.get();
    exported->buffers[1] = c.values.get();
    *out = ArrowArray{c.length, c.validity ? c.null_count : 0, 0, 2, 0, exported->buffers, nullptr, nullptr,
                      release_array, exported};
}

// The private data of one exported stream: its own list of chunks and the position of the next one
// to hand out. Each stream has its own position, so two streams of one column advance
// independently.
struct exported_stream {
    answer_chunks chunks;
    std::size_t next = 0;
};

int stream_schema(ArrowArrayStream*, ArrowSchema* out) noexcept {
    export_schema(out);
    return 0;
}

// A consumer calls this from its own code, where nothing may unwind: the
// allocation ends the process if it fails, as all of our own do.
int stream_next(ArrowArrayStream* stream, ArrowArray* out) noexcept {
    // Success with a released (zeroed) array is the end of the stream. With 2 chunks, calls one
    // and two give arrays, and the third and later ones give this mark, since next stays at 2.
    auto& exported = *static_cast<exported_stream*>(stream->private_data);
    if (exported.next == exported.chunks.size()) {
        *out = ArrowArray{};
        return 0;
    }
    // The array gets its own share of the chunk, so it remains valid after the stream is released.
    export_array(exported.chunks[exported.next++], out);
    return 0;
}

// No callback above returns a nonzero code, so there is never an error text to give.
const char* stream_error(ArrowArrayStream*) noexcept { return nullptr; }

void release_stream(ArrowArrayStream* stream) noexcept {
    // Arrays already handed out are untouched: they hold their chunks through their own private
    // data.
    destroy(static_cast<exported_stream*>(stream->private_data));
    stream->release = nullptr;
}

// A capsule of `name` owning `structure`, which it releases, if its
// consumer did not take it, then frees.
template <class Structure>
PyObject* capsule_of(Structure* structure, const char* name) {
    // The lambda captures nothing, so that it converts to the plain function pointer a capsule
    // takes. It therefore asks the capsule for its name, which PyCapsule_GetPointer requires to
    // match. A capsule keeps the name pointer without copying the text, so `name` must outlive it,
    // as a string literal does.
    PyCapsule_Destructor destructor = [](PyObject* capsule) {
        const char* own_name = PyCapsule_GetName(capsule);
        auto* held = static_cast<Structure*>(PyCapsule_GetPointer(capsule, own_name));
        // A consumer that moved the structure out has set release to null here; calling it again
        // would free the contents twice. The structure's own memory is still ours to free.
        if (held->release != nullptr) held->release(held);
        destroy(held);
    };
    // Ownership of `structure` passes to this function in either case: if no capsule can be made,
    // it is released and freed here, and the caller must not touch it again.
    PyObject* capsule = PyCapsule_New(structure, name, destructor);
    if (capsule == nullptr) {
        if (structure->release != nullptr) structure->release(structure);
        destroy(structure);
    }
    return capsule;
}

// All the chunks as one array: the one chunk itself, or a copy of them all.
std::shared_ptr<const answer_chunk> joined(const answer_chunks& chunks) {
    // Shares the chunk, with no copy. No chunks at all falls through to the code below and gives
    // an array of length 0.
    if (chunks.size() == 1) return chunks.front();
    std::int64_t length = 0;
    bool with_validity = false;
    // One chunk with a validity bitmap is enough for the joined array to need one for every row.
    for (const auto& c : chunks) {
        length += c->length;
        with_validity = with_validity || c->validity != nullptr;
    }
    auto all = answer_chunk::allocate(length, with_validity);
    // Null when the buffers could not be allocated; the caller turns it into a MemoryError.
    if (!all) return all;
    std::int64_t at = 0;
    for (const auto& c : chunks) {
        // `at` is a position in bits, not bytes: for chunks of 3 and 10 rows, the second is
        // written from bit 3 and the total is 13. Chunks need not end on a byte boundary.
        arrow::copy_bits(c->values.get(), 0, all->values.get(), at, c->length);
        if (c->validity)
            arrow::copy_bits(c->validity.get(), 0, all->validity.get(), at, c->length);
        else if (with_validity)
            arrow::set_bits(all->validity.get(), at, c->length);
        // Relies on the count of a new chunk starting at zero.
        all->null_count += c->null_count;
        at += c->length;
    }
    return all;
}

// The object header must stay first, since as_column only reinterprets the pointer. The chunks are
// a C++ object in memory Python allocates, so make_boolean_column constructs them and
// column_dealloc destroys them by hand.
struct boolean_column {
    PyObject_HEAD
    answer_chunks chunks;
};

boolean_column* as_column(PyObject* object) noexcept { return reinterpret_cast<boolean_column*>(object); }

// An instance of a heap type holds a reference to its type. The type is read before the object is
// freed and given up last, because tp_free is called through it.
void column_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    as_column(self)->chunks.~answer_chunks();
    type->tp_free(self);
    Py_DECREF(type);
}

// Rows, not chunks: chunks of 3 and 10 rows give 13, and a column with no chunks gives 0.
Py_ssize_t column_length(PyObject* self) {
    std::int64_t length = 0;
    for (const auto& c : as_column(self)->chunks) length += c->length;
    return static_cast<Py_ssize_t>(length);
}

// requested_schema is accepted and not followed, as the interface allows:
// the answers are booleans and nothing else.
bool takes_requested_schema(PyObject* args, PyObject* kwargs) {
    // The argument is parsed so that a call with wrong arguments fails with Python's usual
    // exception, left pending for the caller to fetch.
    static const char* keywords[] = {"requested_schema", nullptr};
    PyObject* requested = nullptr;
    return PyArg_ParseTupleAndKeywords(args, kwargs, "|O", const_cast<char**>(keywords), &requested) != 0;
}

PyObject* column_c_array(PyObject* self, PyObject* args, PyObject* kwargs) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            if (!takes_requested_schema(args, kwargs)) return fetch_pending_exception();
            // This share keeps the bits alive until export_array has taken its own; a joined copy
            // belongs to the exported array alone after that.
            const auto all = joined(as_column(self)->chunks);
            if (!all) return error_value::pending(PyExc_MemoryError, answers_allocation_message(column_length(self)));
            auto* schema = create<ArrowSchema>();
            export_schema(schema);
            // From here the capsule owns the schema: if a later step fails, dropping the capsule
            // releases and frees it.
            const owned schema_capsule(capsule_of(schema, "arrow_schema"));
            if (!schema_capsule) return fetch_pending_exception();
            auto* array = create<ArrowArray>();
            export_array(all, array);
            const owned array_capsule(capsule_of(array, "arrow_array"));
            if (!array_capsule) return fetch_pending_exception();
            // The tuple takes its own references, so both `owned` capsules may give up theirs on
            // return.
            PyObject* pair = PyTuple_Pack(2, schema_capsule.get(), array_capsule.get());
            if (pair == nullptr) return fetch_pending_exception();
            return pair;
        },
        static_cast<PyObject*>(nullptr));
}

PyObject* column_c_stream(PyObject* self, PyObject* args, PyObject* kwargs) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            if (!takes_requested_schema(args, kwargs)) return fetch_pending_exception();
            // The stream copies the list of shared chunks, not their bits, so it can be read after
            // the column is gone and always begins at the first chunk.
            auto* stream = create<ArrowArrayStream>(ArrowArrayStream{
                stream_schema, stream_next, stream_error, release_stream,
                create<exported_stream>(exported_stream{as_column(self)->chunks, 0})});
            PyObject* capsule = capsule_of(stream, "arrow_array_stream");
            if (capsule == nullptr) return fetch_pending_exception();
            return capsule;
        },
        static_cast<PyObject*>(nullptr));
}

// Functions with METH_KEYWORDS take three arguments while the table stores a two-argument type;
// the flags tell Python which call to make, so casts and flags have to change together.
PyMethodDef column_methods[] = {
    {"__arrow_c_array__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(column_c_array)),
     METH_VARARGS | METH_KEYWORDS,
     "__arrow_c_array__($self, /, requested_schema=None)\n--\n\n"
     "The answers as one Arrow boolean array: a pair of PyCapsules, schema and array."},
    {"__arrow_c_stream__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(column_c_stream)),
     METH_VARARGS | METH_KEYWORDS,
     "__arrow_c_stream__($self, /, requested_schema=None)\n--\n\n"
     "The answers as an Arrow stream of boolean arrays, one per chunk of the column: a PyCapsule."},
    {nullptr, nullptr, 0, nullptr},
};

PyType_Slot column_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(column_dealloc)},
    {Py_tp_methods, column_methods},
    {Py_mp_length, reinterpret_cast<void*>(column_length)},
    {Py_tp_doc, const_cast<char*>("The answers for a column, one per row (True, False, or missing where the "
                                  "row was), as Arrow booleans: pass it to pyarrow.array, polars.Series, "
                                  "pandas.Series.from_arrow or any consumer of the Arrow PyCapsule interface.")},
    {0, nullptr},
};

// Instantiation from Python is disallowed because an object made that way would have chunks that
// were never constructed, which column_dealloc would then destroy. make_boolean_column goes
// straight to tp_alloc instead.
PyType_Spec column_type_definition = {
    .name = "dakvolm_columns.BooleanColumn",
    .basicsize = sizeof(boolean_column),
    .itemsize = 0,
    .flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION,
    .slots = column_slots,
};

}  // namespace

std::shared_ptr<answer_chunk> answer_chunk::allocate(std::int64_t length, bool with_validity) {
    // Past 2^60 rows no memory could hold them, and the sizes would overflow.
    if (length > std::int64_t{1} << 60) return nullptr;
    // calloc(0) may give NULL; one block keeps every buffer a real one.
    const std::size_t bytes = std::max<std::size_t>(arrow::bitmap_bytes(length), 64);
    // calloc leaves each bit 0, which reads as false in the values and as missing in the validity.
    // Code that fills a chunk with validity must therefore set the bit of each row that is
    // present, as `joined` does with set_bits.
    bitmap values(static_cast<std::uint8_t*>(std::calloc(bytes, 1)));
    bitmap validity(with_validity ? static_cast<std::uint8_t*>(std::calloc(bytes, 1)) : nullptr);
    if (!values || (with_validity && !validity)) return nullptr;
    // One per chunk of the column: sized by the caller too, so it may throw
    // std::bad_alloc, the caller's MemoryError.
    auto chunk = std::make_shared<answer_chunk>();
    // null_count is not set here: it belongs to whoever fills the rows.
    chunk->length = length;
    chunk->values = std::move(values);
    chunk->validity = std::move(validity);
    return chunk;
}

outcome<owned> create_boolean_column_type(PyObject* module) {
    // Each call makes a separate type, tied to the module object given.
    owned type(PyType_FromModuleAndSpec(module, &column_type_definition, nullptr));
    if (!type) return fetch_pending_exception();
    return type;
}

owned make_boolean_column(PyObject* type, answer_chunks chunks) {
    auto* tp = reinterpret_cast<PyTypeObject*>(type);
    owned object(require_object(tp->tp_alloc(tp, 0)));
    // tp_alloc gives zeroed memory, not a constructed list, hence the placement new. Nothing that
    // can fail may come between the two lines, since dropping the object runs column_dealloc,
    // which destroys the chunks.
    new (&as_column(object.get())->chunks) answer_chunks(std::move(chunks));
    return object;
}

// The cast is unchecked: `column` must be a BooleanColumn, and the reference is valid only as long
// as that object lives.
const answer_chunks& chunks_of(PyObject* column) noexcept { return as_column(column)->chunks; }

}  // namespace dakvolm::columns
