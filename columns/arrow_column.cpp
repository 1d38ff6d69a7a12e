// Takes a column's Arrow structures out of their capsules, then scans each
// array into its answers, one array at a time.
#include "arrow_column.hpp"

#include <cstring>

#include "arrow/abi.hpp"
#include "interpreter/guard.hpp"
#include "interpreter/messages.hpp"

namespace dakvolm::columns {

namespace {

// These names serve both for the call and for the error messages, so a message names the method
// that was really called.
constexpr std::string_view array_method = "__arrow_c_array__";
constexpr std::string_view stream_method = "__arrow_c_stream__";

// Lets other threads run while no interpreter state is touched.
class lock_released {
public:
    // The calling thread must hold the lock. Until the destructor runs, this thread may not touch
    // a Python object or raise a Python exception.
    lock_released() noexcept : state_(PyEval_SaveThread()) {}
    // Waits until the lock is held again. As a destructor it also runs when the scope is left by a
    // C++ exception.
    ~lock_released() { PyEval_RestoreThread(state_); }
    // A copy would restore the same thread state twice.
    lock_released(const lock_released&) = delete;
    lock_released& operator=(const lock_released&) = delete;

private:
    PyThreadState* state_;
};

bool type_has(PyObject* object, const char* name) {
    const owned found(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), name));
    if (!found) PyErr_Clear();
    return static_cast<bool>(found);
}

outcome<owned> call_export(PyObject* column, std::string_view method) {
    // Built from pointer and length, as a string_view promises no terminating NUL.
    const owned name(require_object(PyUnicode_FromStringAndSize(method.data(), std::ssize(method))));
    owned result(PyObject_CallMethodNoArgs(column, name.get()));
    if (!result) return fetch_pending_exception();
    return result;
}

// The structure in `capsule`, which must be named `name` and hold one not yet released.
template <class Structure>
outcome<Structure*> open_capsule(PyObject* capsule, const char* name, std::string_view method) {
    // The checks run from the outside in: is it a capsule, does it have the right name, is its
    // content still there. The pointer is cast to Structure only once the name has said what it
    // points to.
    if (!PyCapsule_CheckExact(capsule))
        return error_value::pending(PyExc_TypeError, not_a_capsule_message(method, capsule));
    const char* found = PyCapsule_GetName(capsule);
    // A capsule may have no name at all, and strcmp must not be given null.
    if (found == nullptr || std::strcmp(found, name) != 0)
        return error_value::pending(PyExc_ValueError, capsule_name_message(method, found, name));
    auto* structure = static_cast<Structure*>(PyCapsule_GetPointer(capsule, name));
    if (structure == nullptr) return fetch_pending_exception();
    // A null release means the content was already taken or released, for instance when an
    // exporter returns the same capsule a second time.
    if (structure->release == nullptr)
        return error_value::pending(PyExc_ValueError, released_capsule_message(name));
    // Still owned by the capsule: the caller has to keep the capsule alive until it has taken the
    // structure.
    return structure;
}

// `chunk` is the array's position in the column, from 0; `dictionary` says whether the problem
// lies in the array's dictionary or in the array itself. Needs the interpreter lock, as it makes a
// Python exception.
error_value malformed(arrow::verdict verdict, std::int64_t chunk, bool dictionary) {
    return error_value::pending(PyExc_ValueError, malformed_array_message(verdict, chunk, dictionary));
}

outcome<std::shared_ptr<answer_chunk>> allocate(std::int64_t length, bool with_validity) {
    // A null chunk is the only sign of failure from answer_chunk::allocate; here it becomes a
    // MemoryError naming the number of rows.
    auto chunk = answer_chunk::allocate(length, with_validity);
    if (!chunk) return error_value::pending(PyExc_MemoryError, answers_allocation_message(length));
    return chunk;
}

// Answers for the rows of `array`, which `fill` (answers& -> verdict) writes
// with the lock released, after the extent it is sized by is checked.
template <class Fill>
outcome<std::shared_ptr<answer_chunk>> answer_rows(const ArrowArray& array, bool with_validity, std::int64_t chunk,
                                                   bool dictionary, Fill fill) {
    // Comes before the allocation because array.length is the producer's number and sizes our
    // buffers.
    if (auto v = arrow::check_extent(array); v.what != arrow::problem::none) return malformed(v, chunk, dictionary);
    auto answers = allocate(array.length, with_validity);
    if (!answers.has_value()) return answers;
    answer_chunk& a = *answers.value();
    // The sink writes into the chunk's buffers but counts the missing rows itself; its count is
    // copied back to the chunk once the scan has succeeded.
    auto sink = a.sink();
    arrow::verdict verdict;
    {
        // The inner scope ends the release before the verdict is looked at, since `malformed`
        // needs the lock. `fill` runs without it and so may work on plain memory only.
        const lock_released released;
        verdict = fill(sink);
    }
    // Rows written before the problem was found are dropped with the chunk; no partial answers
    // leave this function.
    if (verdict.what != arrow::problem::none) return malformed(verdict, chunk, dictionary);
    a.null_count = sink.null_count;
    return answers;
}

// The answers for the strings of `array` (a column's own array or a dictionary).
outcome<std::shared_ptr<answer_chunk>> scan_strings(arrow::string_layout layout, const ArrowArray& array,
                                                    arrow::scan_function scan, std::int64_t chunk,
                                                    bool dictionary) {
    // Room for validity is made only if the array may have nulls; otherwise the chunk has no
    // validity bitmap, which means every row is present.
    return answer_rows(array, arrow::may_have_nulls(array), chunk, dictionary,
                       [&](arrow::answers& sink) { return scan(layout, array, sink); });
}

outcome<std::shared_ptr<answer_chunk>> scan_array(const arrow::column_type& type, const ArrowArray& array,
                                                  arrow::scan_function scan, std::int64_t chunk) {
    // Without an index type the array holds the strings itself. With one it holds positions into
    // array.dictionary, where the strings are.
    if (!type.index) return scan_strings(type.strings, array, scan, chunk, false);
    if (array.dictionary == nullptr) return malformed({arrow::problem::missing_dictionary}, chunk, false);
    // Each dictionary entry is scanned once, however many rows use it. With entry answers true,
    // false and rows 0, 1, 1, 0, the column's answers are true, false, false, true.
    auto dictionary = scan_strings(type.strings, *array.dictionary, scan, chunk, true);
    if (!dictionary.has_value()) return dictionary;
    const answer_chunk& d = *dictionary.value();
    // Borrows the buffers of `dictionary`, which stays alive until this function returns. It is
    // built without a length, so d.length is passed beside it.
    const arrow::answers looked_up{d.values.get(), d.validity.get(), d.null_count};
    // A row can be missing in two ways: its index is null, or its index points to a null entry.
    // Either possibility calls for a validity bitmap, even when the array itself has no nulls.
    return answer_rows(array, arrow::may_have_nulls(array) || d.null_count > 0, chunk, false,
                       [&](arrow::answers& sink) {
                           return arrow::map_dictionary(*type.index, array, looked_up, d.length, sink);
                       });
}

outcome<arrow::column_type> column_type_of(const ArrowSchema& schema) {
    // An empty result means the schema is not one of the supported string types, and the message
    // quotes its format.
    const auto type = arrow::read_column_type(schema);
    if (!type) return error_value::pending(PyExc_TypeError, not_strings_message(schema.format));
    return *type;
}

outcome<arrow_answers> validate_array(PyObject* column, arrow::scan_function scan) {
    auto pair = call_export(column, array_method);
    if (!pair.has_value()) return std::move(pair).error();
    // Borrowed, like the two tuple items below: `pair` keeps the tuple, and through it both
    // capsules, alive to the end of the function.
    PyObject* capsules = pair.value().get();
    if (!PyTuple_Check(capsules) || PyTuple_GET_SIZE(capsules) != 2)
        return error_value::pending(PyExc_TypeError, capsule_tuple_message(capsules));
    auto schema_source = open_capsule<ArrowSchema>(PyTuple_GET_ITEM(capsules, 0), "arrow_schema", array_method);
    if (!schema_source.has_value()) return std::move(schema_source).error();
    auto array_source = open_capsule<ArrowArray>(PyTuple_GET_ITEM(capsules, 1), "arrow_array", array_method);
    if (!array_source.has_value()) return std::move(array_source).error();
    // Both capsules are checked before either structure is taken, so a bad second capsule leaves
    // the schema with its own capsule, whose destructor takes care of it.
    const arrow::imported<ArrowSchema> schema(schema_source.value());
    const arrow::imported<ArrowArray> array(array_source.value());
    // The type is settled before the array is read, because it decides how the buffers are
    // interpreted.
    auto type = column_type_of(schema.get());
    if (!type.has_value()) return std::move(type).error();
    // A single array is reported as chunk 0.
    auto answers = scan_array(type.value(), array.get(), scan, 0);
    if (!answers.has_value()) return std::move(answers).error();
    answer_chunks chunks;
    chunks.push_back(std::move(answers.value()));
    return arrow_answers{std::move(chunks), arrow_export::array};
}

error_value stream_failure(ArrowArrayStream& stream, int code) {
    // The text belongs to the stream and lasts only until its next call or release, so the message
    // is built while the stream is still held. A stream without the callback gives only its code.
    const char* last_error = stream.get_last_error == nullptr ? nullptr : stream.get_last_error(&stream);
    return error_value::pending(PyExc_OSError, stream_failure_message(code, last_error));
}

outcome<arrow_answers> validate_stream(PyObject* column, arrow::scan_function scan) {
    auto capsule = call_export(column, stream_method);
    if (!capsule.has_value()) return std::move(capsule).error();
    auto source = open_capsule<ArrowArrayStream>(capsule.value().get(), "arrow_array_stream", stream_method);
    if (!source.has_value()) return std::move(source).error();
    // Declared before the schema and the arrays, so it is destroyed after them.
    arrow::imported<ArrowArrayStream> stream(source.value());
    ArrowArrayStream& s = stream.get();
    arrow::imported<ArrowSchema> schema;
    // The type is read once, and each chunk of the stream is scanned as that type.
    if (const int code = s.get_schema(&s, schema.reset()); code != 0) return stream_failure(s, code);
    auto type = column_type_of(schema.get());
    if (!type.has_value()) return std::move(type).error();
    answer_chunks chunks;
    arrow::imported<ArrowArray> array;
    // The count serves only to say which chunk was malformed. The loop ends at the end of the
    // stream or at the first error, which discards the answers of earlier chunks.
    for (std::int64_t chunk = 0;; ++chunk) {
        if (const int code = s.get_next(&s, array.reset()); code != 0) return stream_failure(s, code);
        // Code 0 with a released array means the end, not an empty chunk; an array of length 0
        // that is not released is scanned and kept as a chunk. A stream that ends at once gives an
        // empty list.
        if (array.is_released()) break;
        auto answers = scan_array(type.value(), array.get(), scan, chunk);
        if (!answers.has_value()) return std::move(answers).error();
        // The answers have buffers of their own and do not point into `array`, which is reused for
        // the next chunk.
        chunks.push_back(std::move(answers.value()));
    }
    return arrow_answers{std::move(chunks), arrow_export::stream};
}

}  // namespace

bool has_arrow_export(PyObject* column) {
    return type_has(column, "__arrow_c_array__") || type_has(column, "__arrow_c_stream__");
}

outcome<arrow_answers> validate_arrow(PyObject* column, arrow::scan_function scan) {
    if (type_has(column, "__arrow_c_array__")) return validate_array(column, scan);
    return validate_stream(column, scan);
}

}  // namespace dakvolm::columns
