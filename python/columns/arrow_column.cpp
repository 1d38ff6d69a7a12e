// Takes a column's Arrow structures out of their capsules, then scans each
// array into its answers, one array at a time.
#include "arrow_column.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include "arrow/abi.hpp"
#include "arrow/column_type.hpp"
#include "interpreter/guard.hpp"
#include "interpreter/ownership.hpp"
#include "lock_released.hpp"
#include "messages.hpp"

namespace dakvolm::columns {

namespace {

constexpr std::string_view array_method = "__arrow_c_array__";
constexpr std::string_view stream_method = "__arrow_c_stream__";

// An imported structure that goes back to its producer only while this
// thread is attached to the interpreter. A thread the interpreter ends at
// exit unwinds detached, and a producer's release may need the lock (one
// written in Python does), which would end the thread a second time in the
// middle of that unwinding; what it holds then stays held, as owned's
// references do.
template <class Structure>
class held : public arrow::imported<Structure> {
public:
    using arrow::imported<Structure>::imported;
    ~held() noexcept(false) {
        if (current_thread_state() == nullptr) this->abandon();
    }
};

// Whether the type of `object` has `name`, as the interpreter looks up
// special methods. Only an AttributeError means no: any other exception
// (an interrupt in a metaclass's __getattr__) is the caller's.
outcome<bool> type_has(PyObject* object, const char* name) {
    const owned found(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), name));
    if (found) return true;
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return fetch_pending_exception();
    PyErr_Clear();
    return false;
}

outcome<owned> call_export(PyObject* column, std::string_view method) {
    const owned name(require_object(PyUnicode_FromStringAndSize(method.data(), std::ssize(method))));
    owned result(PyObject_CallMethodNoArgs(column, name.get()));
    if (!result) return fetch_pending_exception();
    return result;
}

// The structure in `capsule`, which must be named `name` and hold one not yet released.
template <class Structure>
outcome<Structure*> open_capsule(PyObject* capsule, const char* name, std::string_view method) {
    if (!PyCapsule_CheckExact(capsule))
        return error_value::pending(PyExc_TypeError, not_a_capsule_message(method, capsule));
    const char* found = PyCapsule_GetName(capsule);
    if (found == nullptr || std::strcmp(found, name) != 0)
        return error_value::pending(PyExc_ValueError, capsule_name_message(method, found, name));
    auto* structure = static_cast<Structure*>(PyCapsule_GetPointer(capsule, name));
    if (structure == nullptr) return fetch_pending_exception();
    if (structure->release == nullptr)
        return error_value::pending(PyExc_ValueError, released_capsule_message(name));
    return structure;
}

error_value malformed(arrow::verdict verdict, std::int64_t chunk, bool dictionary) {
    return error_value::pending(PyExc_ValueError, malformed_array_message(verdict, chunk, dictionary));
}

outcome<std::shared_ptr<answer_chunk>> allocate(std::int64_t length, bool with_validity, answer_type type,
                                                std::size_t width) {
    // Past 2^56 rows no memory could hold them (answer_chunk::allocate
    // refuses them), and the texts' size would overflow.
    const std::size_t rows = length > std::int64_t{1} << 56 ? 0 : static_cast<std::size_t>(length);
    auto chunk = answer_chunk::allocate(length, with_validity, type, rows * width);
    if (!chunk) return error_value::pending(PyExc_MemoryError, answers_allocation_message(length));
    return chunk;
}

// The rows a scan takes between two looks at the clock: powers of two from
// 64 (ranges must be multiples of it) to 2^16, doubled while a range takes
// under `quick` and halved while it takes over `slow`, so that a column of
// long rows, or a slow build, still looks every few milliseconds.
struct range_steps {
    static constexpr std::int64_t fewest = 64;
    static constexpr std::int64_t most = std::int64_t{1} << 16;
    static constexpr std::chrono::milliseconds quick{2};
    static constexpr std::chrono::milliseconds slow{10};

    std::int64_t rows = fewest;

    void adapt(std::chrono::steady_clock::duration took) noexcept {
        if (took < quick && rows < most) rows *= 2;
        else if (took > slow && rows > fewest) rows /= 2;
    }
};

// Answers for the rows of `array`, which `fill` (row_range, answers& ->
// verdict) writes with the lock released, range by range, after the extent
// it is sized by is checked. A signal handler's exception stops it.
template <class Fill>
outcome<std::shared_ptr<answer_chunk>> answer_rows(const ArrowArray& array, bool with_validity,
                                                   const column_scan& scan, std::int64_t chunk, bool dictionary,
                                                   Fill fill) {
    if (auto v = arrow::check_extent(array); v.what != arrow::problem::none) return malformed(v, chunk, dictionary);
    auto answers = allocate(array.length, with_validity, scan.type, scan.width);
    if (!answers.has_value()) return answers;
    answer_chunk& a = *answers.value();
    if (!scan.labels.empty()) a.labels = scan.labels;
    auto sink = a.sink();
    sink.pad_zeros = scan.pad_zeros;
    arrow::verdict verdict;
    bool interrupted = false;
    {
        lock_released released;
        range_steps step;
        for (std::int64_t begin = 0; begin < array.length && !interrupted;) {
            const auto started = std::chrono::steady_clock::now();
            const std::int64_t end = std::min(array.length, begin + step.rows);
            verdict = fill(arrow::row_range{begin, end}, sink);
            if (verdict.what != arrow::problem::none) break;
            step.adapt(std::chrono::steady_clock::now() - started);
            begin = end;
            interrupted = released.interrupted();
        }
    }
    if (interrupted) return fetch_pending_exception();
    if (verdict.what != arrow::problem::none) return malformed(verdict, chunk, dictionary);
    a.null_count = sink.null_count;
    return answers;
}

// The answers for the strings of `array` (a column's own array or a dictionary).
outcome<std::shared_ptr<answer_chunk>> scan_strings(arrow::string_layout layout, const ArrowArray& array,
                                                    const column_scan& scan, std::int64_t chunk,
                                                    bool dictionary) {
    const bool transforms = scan.how.any();
    return answer_rows(array, arrow::may_have_nulls(array), scan, chunk, dictionary,
                       [&](arrow::row_range range, arrow::answers& sink) {
                           if (transforms) return arrow::transform_rows(layout, array, range, scan.how, sink);
                           return scan.rows(layout, array, range, sink);
                       });
}

// Every row missing, for an array of the null type: its length is all it has.
outcome<std::shared_ptr<answer_chunk>> all_missing(const ArrowArray& array, const column_scan& scan,
                                                   std::int64_t chunk) {
    if (auto v = arrow::check_extent(array); v.what != arrow::problem::none) return malformed(v, chunk, false);
    auto answers = allocate(array.length, true, scan.type, 0);
    if (!answers.has_value()) return answers;
    answers.value()->null_count = array.length;
    if (!scan.labels.empty()) answers.value()->labels = scan.labels;
    return answers;
}

// What a schema says the column holds: strings as a type lays them out, or,
// for the null type, nothing; either as the one column of a table (a struct
// of one field, what a table, a frame or a query of one column exports).
struct column_kind {
    std::optional<arrow::column_type> strings;
    bool in_table = false;
};

outcome<std::shared_ptr<answer_chunk>> scan_array(const column_kind& kind, const ArrowArray& array,
                                                  const column_scan& scan, std::int64_t chunk);

// The rows of a table's one column: its child, as many rows as the table
// has from the table's offset on. A row missing from the table as a whole
// has no place in the answers of its column: such a table is refused.
outcome<std::shared_ptr<answer_chunk>> scan_table(const column_kind& kind, const ArrowArray& table,
                                                  const column_scan& scan, std::int64_t chunk) {
    if (auto v = arrow::check_extent(table); v.what != arrow::problem::none) return malformed(v, chunk, false);
    if (table.n_children != 1 || table.children == nullptr || table.children[0] == nullptr)
        return malformed({arrow::problem::missing_child}, chunk, false);
    if (arrow::may_have_nulls(table)) return error_value::pending(PyExc_TypeError, missing_table_rows_message());
    ArrowArray column = *table.children[0];
    if (auto v = arrow::check_extent(column); v.what != arrow::problem::none) return malformed(v, chunk, false);
    if (column.length - table.length < table.offset) return malformed({arrow::problem::short_child}, chunk, false);
    column.offset += table.offset;
    column.length = table.length;
    return scan_array({kind.strings, false}, column, scan, chunk);
}

outcome<std::shared_ptr<answer_chunk>> scan_array(const column_kind& kind, const ArrowArray& array,
                                                  const column_scan& scan, std::int64_t chunk) {
    if (kind.in_table) return scan_table(kind, array, scan, chunk);
    if (!kind.strings) return all_missing(array, scan, chunk);
    const arrow::column_type& type = *kind.strings;
    if (!type.index) return scan_strings(type.strings, array, scan, chunk, false);
    if (array.dictionary == nullptr) return malformed({arrow::problem::missing_dictionary}, chunk, false);
    auto dictionary = scan_strings(type.strings, *array.dictionary, scan, chunk, true);
    if (!dictionary.has_value()) return dictionary;
    const answer_chunk& d = *dictionary.value();
    arrow::answers looked_up{d.values.get(), d.validity.get(), d.null_count, d.reasons.get()};
    looked_up.offsets = d.offsets.get();
    looked_up.data = reinterpret_cast<char*>(d.data.get());
    looked_up.large = d.large;
    // The dictionary's rows are padded already.
    column_scan lookup = scan;
    lookup.pad_zeros = false;
    return answer_rows(array, arrow::may_have_nulls(array) || d.null_count > 0, lookup, chunk, false,
                       [&](arrow::row_range range, arrow::answers& sink) {
                           if (scan.type == answer_type::text)
                               return arrow::map_texts(*type.index, array, range, looked_up, d.length, sink);
                           return arrow::map_dictionary(*type.index, array, range, looked_up, d.length, sink);
                       });
}

outcome<column_kind> column_kind_of(const ArrowSchema& schema, library from) {
    const ArrowSchema* column = &schema;
    const bool in_table = arrow::is_table_of_one(schema);
    if (in_table) column = schema.children[0];
    if (arrow::is_null_type(*column)) return column_kind{std::nullopt, in_table};
    const auto type = arrow::read_column_type(*column);
    if (!type) return error_value::pending(PyExc_TypeError, not_strings_message(schema, from));
    return column_kind{*type, in_table};
}

outcome<answer_chunks> validate_array(PyObject* column, const column_scan& scan, library from) {
    auto pair = call_export(column, array_method);
    if (!pair.has_value()) return std::move(pair).error();
    PyObject* capsules = pair.value().get();
    if (!PyTuple_Check(capsules) || PyTuple_GET_SIZE(capsules) != 2)
        return error_value::pending(PyExc_TypeError, capsule_tuple_message(capsules));
    auto schema_source = open_capsule<ArrowSchema>(PyTuple_GET_ITEM(capsules, 0), "arrow_schema", array_method);
    if (!schema_source.has_value()) return std::move(schema_source).error();
    auto array_source = open_capsule<ArrowArray>(PyTuple_GET_ITEM(capsules, 1), "arrow_array", array_method);
    if (!array_source.has_value()) return std::move(array_source).error();
    const held<ArrowSchema> schema(schema_source.value());
    const held<ArrowArray> array(array_source.value());
    auto kind = column_kind_of(schema.get(), from);
    if (!kind.has_value()) return std::move(kind).error();
    auto answers = scan_array(kind.value(), array.get(), scan, 0);
    if (!answers.has_value()) return std::move(answers).error();
    answer_chunks chunks;
    chunks.push_back(std::move(answers.value()));
    return chunks;
}

error_value stream_failure(ArrowArrayStream& stream, int code) {
    const char* last_error = stream.get_last_error == nullptr ? nullptr : stream.get_last_error(&stream);
    return error_value::pending(PyExc_OSError, stream_failure_message(code, last_error));
}

// Each chunk is read with the lock held, and a stream may have no end: the
// signal handlers run between chunks.
outcome<answer_chunks> validate_stream(PyObject* column, const column_scan& scan, library from) {
    auto capsule = call_export(column, stream_method);
    if (!capsule.has_value()) return std::move(capsule).error();
    auto source = open_capsule<ArrowArrayStream>(capsule.value().get(), "arrow_array_stream", stream_method);
    if (!source.has_value()) return std::move(source).error();
    held<ArrowArrayStream> stream(source.value());
    ArrowArrayStream& s = stream.get();
    held<ArrowSchema> schema;
    if (const int code = s.get_schema(&s, schema.reset()); code != 0) return stream_failure(s, code);
    if (schema.is_released()) return error_value::pending(PyExc_ValueError, released_schema_message());
    auto kind = column_kind_of(schema.get(), from);
    if (!kind.has_value()) return std::move(kind).error();
    answer_chunks chunks;
    held<ArrowArray> array;
    for (std::int64_t chunk = 0;; ++chunk) {
        if (PyErr_CheckSignals() < 0) return fetch_pending_exception();
        if (const int code = s.get_next(&s, array.reset()); code != 0) return stream_failure(s, code);
        if (array.is_released()) break;
        auto answers = scan_array(kind.value(), array.get(), scan, chunk);
        if (!answers.has_value()) return std::move(answers).error();
        chunks.push_back(std::move(answers.value()));
    }
    return chunks;
}

}  // namespace

outcome<arrow_exports> arrow_exports_of(PyObject* column) {
    auto array = type_has(column, "__arrow_c_array__");
    if (!array.has_value()) return std::move(array).error();
    auto stream = type_has(column, "__arrow_c_stream__");
    if (!stream.has_value()) return std::move(stream).error();
    return arrow_exports{array.value(), stream.value()};
}

outcome<arrow_answers> validate_arrow(PyObject* column, arrow_exports exports, const column_scan& scan,
                                      library from) {
    auto chunks = exports.stream ? validate_stream(column, scan, from) : validate_array(column, scan, from);
    if (!chunks.has_value()) return std::move(chunks).error();
    return arrow_answers{std::move(chunks.value()), exports.array ? arrow_export::array : arrow_export::stream};
}

}  // namespace dakvolm::columns
