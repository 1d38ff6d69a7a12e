// BooleanColumn and ReasonColumn: the answers' chunks, exported through capsules.
#include "answer_columns.hpp"

#include <new>

#include "interpreter/guard.hpp"
#include "interpreter/module_setup.hpp"
#include "messages.hpp"

namespace dakvolm::columns {

namespace {

// Our own heap object for a structure a capsule holds.
template <class T, class... Arguments>
T* create(Arguments&&... arguments) {
    // With no arguments the parentheses value-initialize T, so the Arrow structures made this way
    // start zeroed and their `release` is null until an export fills them in.
    return new (own_allocator<T>().allocate(1)) T(std::forward<Arguments>(arguments)...);
}

// Counterpart of create: the destructor runs first, then the memory goes back to own_allocator
// with the same count of 1 it was allocated with.
template <class T>
void destroy(T* object) noexcept {
    object->~T();
    own_allocator<T>().deallocate(object, 1);
}

// A capsule of `name` owning `structure`, which it releases, if its
// consumer did not take it, then frees.
template <class Structure>
PyObject* capsule_of(Structure* structure, const char* name) {
    // The lambda captures nothing, so it converts to the plain function pointer PyCapsule_New
    // takes. The structure's type is fixed by the template and the name is asked of the capsule
    // itself. A capsule keeps the name's pointer without copying it, so `name` must outlive the
    // capsule, as a string literal does.
    PyCapsule_Destructor destructor = [](PyObject* capsule) {
        const char* own_name = PyCapsule_GetName(capsule);
        auto* held = static_cast<Structure*>(PyCapsule_GetPointer(capsule, own_name));
        // A consumer that takes the structure over sets its `release` to null, as the Arrow C
        // interface prescribes. The contents then belong to that consumer, and just the outer
        // structure is left to free.
        if (held->release != nullptr) held->release(held);
        destroy(held);
    };
    PyObject* capsule = PyCapsule_New(structure, name, destructor);
    // Without a capsule the destructor above will never run, so the structure is released and
    // freed here. Callers therefore give up `structure` in either case and must not touch it after
    // a null result.
    if (capsule == nullptr) {
        if (structure->release != nullptr) structure->release(structure);
        destroy(structure);
    }
    return capsule;
}

// The instance layout shared by all four column types. The object head has to come first for the
// cast in as_column to hold. `chunks` is a C++ object inside memory Python allocates, so
// make_column constructs it in place and column_dealloc destroys it by hand.
struct answer_column {
    PyObject_HEAD
    answer_chunks chunks;
    answer_type type;
};

answer_column* as_column(PyObject* object) noexcept { return reinterpret_cast<answer_column*>(object); }

// An instance of a heap type owns a reference to its type. The type is read before the memory is
// freed and its reference dropped last, since tp_free is still reached through it.
void column_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    as_column(self)->chunks.~answer_chunks();
    type->tp_free(self);
    Py_DECREF(type);
}

// Sums the chunks' lengths on every call: chunks of 3 and 5 rows give 8, and a column without
// chunks gives 0.
Py_ssize_t column_length(PyObject* self) {
    std::int64_t length = 0;
    for (const auto& c : as_column(self)->chunks) length += c->length;
    return static_cast<Py_ssize_t>(length);
}

// requested_schema is accepted and not followed, as the interface allows:
// the answers are of their one type and nothing else.
bool takes_requested_schema(PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"requested_schema", nullptr};
    PyObject* requested = nullptr;
    // The "|" makes the argument optional. A call that does not fit returns false with the
    // exception set, which the callers fetch.
    return PyArg_ParseTupleAndKeywords(args, kwargs, "|O", const_cast<char**>(keywords), &requested) != 0;
}

// Joins the chunks first, then wraps schema and array in a capsule each. Once a capsule exists,
// its `owned` frees it on any later early return, so a failure on the array also disposes of the
// schema.
PyObject* column_c_array(PyObject* self, PyObject* args, PyObject* kwargs) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            if (!takes_requested_schema(args, kwargs)) return fetch_pending_exception();
            const auto all = arrow::joined(as_column(self)->chunks);
            if (!all) return error_value::pending(PyExc_MemoryError, answers_allocation_message(column_length(self)));
            const answer_type type = as_column(self)->type;
            auto* schema = create<ArrowSchema>();
            // `large` is read from the joined chunk, so the schema describes the very array
            // exported below; this has to follow the join.
            arrow::export_schema(type, all->large, schema);
            const owned schema_capsule(capsule_of(schema, "arrow_schema"));
            if (!schema_capsule) return fetch_pending_exception();
            auto* array = create<ArrowArray>();
            arrow::export_array(all, type, array);
            const owned array_capsule(capsule_of(array, "arrow_array"));
            if (!array_capsule) return fetch_pending_exception();
            // PyTuple_Pack takes references of its own. The two `owned` drop theirs on return,
            // which leaves the pair as the capsules' sole owner, or destroys both capsules if
            // packing failed.
            PyObject* pair = PyTuple_Pack(2, schema_capsule.get(), array_capsule.get());
            if (pair == nullptr) return fetch_pending_exception();
            return pair;
        },
        static_cast<PyObject*>(nullptr));
}

// Exports the chunks as they are, with no join. The new reference from capsule_of passes straight
// to the caller; on null, capsule_of has already freed the stream.
PyObject* column_c_stream(PyObject* self, PyObject* args, PyObject* kwargs) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            if (!takes_requested_schema(args, kwargs)) return fetch_pending_exception();
            auto* stream = create<ArrowArrayStream>();
            arrow::export_stream(as_column(self)->chunks, as_column(self)->type, stream);
            PyObject* capsule = capsule_of(stream, "arrow_array_stream");
            if (capsule == nullptr) return fetch_pending_exception();
            return capsule;
        },
        static_cast<PyObject*>(nullptr));
}

// Shared by the four column types. The interpreter reads the part of each docstring before "--" as
// the method's signature, so that layout must be kept. The null entry ends the table.
PyMethodDef column_methods[] = {
    {"__arrow_c_array__", as_method(column_c_array),
     METH_VARARGS | METH_KEYWORDS,
     "__arrow_c_array__($self, /, requested_schema=None)\n--\n\n"
     "The answers as one Arrow array: a pair of PyCapsules, schema and array."},
    {"__arrow_c_stream__", as_method(column_c_stream),
     METH_VARARGS | METH_KEYWORDS,
     "__arrow_c_stream__($self, /, requested_schema=None)\n--\n\n"
     "The answers as an Arrow stream of arrays, one per chunk of the column: a PyCapsule."},
    {nullptr, nullptr, 0, nullptr},
};

// The four slot tables differ in their docstring alone. The mapping length slot is what makes
// len() work; no item access or iteration is defined.
PyType_Slot boolean_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(column_dealloc)},
    {Py_tp_methods, column_methods},
    {Py_mp_length, reinterpret_cast<void*>(column_length)},
    {Py_tp_doc, const_cast<char*>("The answers for a column, one per row (True, False, or missing where the "
                                  "row was), as Arrow booleans: pass it to pyarrow.array, polars.Series, "
                                  "pandas.Series.from_arrow or any consumer of the Arrow PyCapsule interface.")},
    {0, nullptr},
};

PyType_Slot reason_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(column_dealloc)},
    {Py_tp_methods, column_methods},
    {Py_mp_length, reinterpret_cast<void*>(column_length)},
    {Py_tp_doc, const_cast<char*>("The reasons for a column, one per row (\"valid\", \"length\", \"repeated\", "
                                  "\"first check digit\", \"second check digit\", or for a CPF-or-CNPJ column "
                                  "the same with the kind read, or missing where the row was), as an Arrow "
                                  "dictionary of int8 indices into those strings: pass it to pyarrow.array, "
                                  "polars.Series or any consumer of the Arrow PyCapsule interface.")},
    {0, nullptr},
};

PyType_Slot finding_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(column_dealloc)},
    {Py_tp_methods, column_methods},
    {Py_mp_length, reinterpret_cast<void*>(column_length)},
    {Py_tp_doc, const_cast<char*>("The findings for a column, one per row (\"none\", \"masked\", \"lost leading "
                                  "zeros\", \"number as text\", or missing where the row was), as an Arrow "
                                  "dictionary of int8 indices into those four strings: pass it to pyarrow.array, "
                                  "polars.Series or any consumer of the Arrow PyCapsule interface.")},
    {0, nullptr},
};

PyType_Slot text_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(column_dealloc)},
    {Py_tp_methods, column_methods},
    {Py_mp_length, reinterpret_cast<void*>(column_length)},
    {Py_tp_doc, const_cast<char*>("The texts for a column, one per row (a valid row's form, missing for any "
                                  "other row), as Arrow strings: pass it to pyarrow.array, polars.Series or any "
                                  "consumer of the Arrow PyCapsule interface.")},
    {0, nullptr},
};

// Calling one of these types from Python raises TypeError, so make_column is the one place here
// that creates instances. This matters because column_dealloc destroys `chunks` unconditionally
// and needs it constructed. Without the base type flag they cannot be subclassed either.
constexpr unsigned int column_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION;

// The part of the name before the last dot becomes the type's `__module__`. The size must be that
// of answer_column, as tp_alloc reserves exactly that much for an instance.
PyType_Spec boolean_type_definition = {"dakvolm_columns.BooleanColumn", sizeof(answer_column), 0, column_flags,
                                       boolean_slots};
PyType_Spec reason_type_definition = {"dakvolm_columns.ReasonColumn", sizeof(answer_column), 0, column_flags,
                                      reason_slots};
PyType_Spec finding_type_definition = {"dakvolm_columns.FindingColumn", sizeof(answer_column), 0, column_flags,
                                       finding_slots};
PyType_Spec text_type_definition = {"dakvolm_columns.TextColumn", sizeof(answer_column), 0, column_flags,
                                    text_slots};

// Whatever is not named in a case gets the ReasonColumn definition, so a new answer_type with a
// Python type of its own needs a case here.
PyType_Spec* definition_of(answer_type type) noexcept {
    switch (type) {
        case answer_type::boolean:
            return &boolean_type_definition;
        case answer_type::finding:
            return &finding_type_definition;
        case answer_type::text:
            return &text_type_definition;
        default:
            return &reason_type_definition;
    }
}

}  // namespace

// Each call makes a new heap type tied to `module`, so separate module objects do not share type
// objects. The null bases mean plain `object`.
outcome<owned> create_column_type(PyObject* module, answer_type type) {
    owned column_type(PyType_FromModuleAndSpec(module, definition_of(type), nullptr));
    if (!column_type) return fetch_pending_exception();
    return column_type;
}

owned make_column(PyObject* column_type, answer_chunks chunks, answer_type type) {
    auto* tp = reinterpret_cast<PyTypeObject*>(column_type);
    owned object(require_object(tp->tp_alloc(tp, 0)));
    // tp_alloc gives zeroed memory, not a constructed `chunks`, hence placement new instead of
    // assignment. Nothing that can fail may come between the allocation and this line: dropping
    // `object` earlier would have column_dealloc destroy chunks that were never constructed.
    new (&as_column(object.get())->chunks) answer_chunks(std::move(chunks));
    as_column(object.get())->type = type;
    return object;
}

}  // namespace dakvolm::columns
