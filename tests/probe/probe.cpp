// Test-only extension: drives the module's fault paths, which no input of the
// real functions reaches, and offers the cheapest call of the same shape.
#include <Python.h>

// The module's name: _dakvolm_probe, or the emulated build's.
#ifndef DAKVOLM_PROBE_NAME
#define DAKVOLM_PROBE_NAME _dakvolm_probe
#endif
#define DAKVOLM_QUOTE(name) #name
#define DAKVOLM_TEXT_OF(name) DAKVOLM_QUOTE(name)
#define DAKVOLM_INIT_NAME(name) PyInit_##name
#define DAKVOLM_INIT_OF(name) DAKVOLM_INIT_NAME(name)
#define DAKVOLM_PROBE_TEXT DAKVOLM_TEXT_OF(DAKVOLM_PROBE_NAME)
#define DAKVOLM_PROBE_INIT DAKVOLM_INIT_OF(DAKVOLM_PROBE_NAME)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "arrow/abi.hpp"
#include "arrow/bitmap.hpp"
#include "arrow/answers.hpp"
#include "arrow/scan.hpp"
#include "arrow/transform.hpp"
#include "checks/clean.hpp"
#include "checks/kernels.hpp"
#include "checks/normalize.hpp"
#include "interpreter/guard.hpp"
#include "columns/messages.hpp"
#include "interpreter/messages.hpp"
#include "interpreter/module_setup.hpp"
#include "dakvolm/entries.hpp"
#include "dakvolm/module.hpp"

namespace dakvolm {
namespace {

template <class Work>
PyObject* guarded(Work work) {
    return fault_guard([&]() -> outcome<PyObject*> { return work(); }, static_cast<PyObject*>(nullptr));
}

PyObject* none() noexcept { return Py_NewRef(Py_None); }

// A kind that names no identifier of the table.
error_value unknown_kind(const char*) {
    return error_value::pending(PyExc_ValueError, message_text("not an identifier's name"));
}

// fault(message): raises a fault carrying `message`.
PyObject* probe_fault(PyObject*, PyObject* message) {
    return guarded([&]() -> outcome<PyObject*> {
        const char* data = PyUnicode_AsUTF8(message);
        if (data == nullptr) return fetch_pending_exception();
        raise_fault(data);
    });
}

// foreign_exception(): throws something that is not a fault.
PyObject* probe_foreign_exception(PyObject*, PyObject*) {
    return guarded([&]() -> outcome<PyObject*> { throw 42; });
}

// fault_while_raising(): returns an error whose message is not UTF-8, so that
// raising it faults (after the decoding error goes to the unraisable hook);
// ends the process.
PyObject* probe_fault_while_raising(PyObject*, PyObject*) {
    return guarded(
        [&]() -> outcome<PyObject*> { return error_value::pending(PyExc_TypeError, message_text("\xff")); });
}

// fetch_nothing(): fails with whatever is pending, which is nothing.
PyObject* probe_fetch_nothing(PyObject*, PyObject*) {
    return guarded([&]() -> outcome<PyObject*> { return fetch_pending_exception(); });
}

// null_result(): an interpreter call that failed for lack of memory.
PyObject* probe_null_result(PyObject*, PyObject*) {
    return guarded([&]() -> outcome<PyObject*> { return require_object(PyErr_NoMemory()); });
}

// allocate(size): takes `size` bytes of the module's own memory and frees them.
PyObject* probe_allocate(PyObject*, PyObject* size) {
    return guarded([&]() -> outcome<PyObject*> {
        const std::size_t bytes = PyLong_AsSize_t(size);
        if (PyErr_Occurred()) return fetch_pending_exception();
        own_allocator<char> allocator;
        allocator.deallocate(allocator.allocate(bytes), bytes);
        return none();
    });
}

// exec_step(object): runs the execution step on any object.
PyObject* probe_exec_step(PyObject*, PyObject* object) {
    return module_exec(object) < 0 ? nullptr : none();
}

// exec_step_without_module(): runs the execution step on NULL.
PyObject* probe_exec_step_without_module(PyObject*, PyObject*) {
    return module_exec(nullptr) < 0 ? nullptr : none();
}

// noop(text): the floor of a call: the real entries' body with a check that
// does nothing, so it binds one str, takes its UTF-8 view and returns True.
constexpr signature_spec noop_spec{"noop", "text"};
bool accept_anything(text_view) noexcept { return true; }
PyObject* probe_noop(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return validate<noop_spec, accept_anything>(args, nargs, kwnames);
}

// leak(object): takes a reference to `object` and a new list, and loses both.
PyObject* probe_leak(PyObject*, PyObject* object) {
    Py_INCREF(object);
    (void)PyList_New(0);
    return none();
}

// A copy of the str `text`'s UTF-8 form in an allocation of exactly its
// length, where reading one byte past the text is caught (the interpreter's
// own buffer ends with a NUL inside its allocation).
struct exact_copy {
    std::unique_ptr<char, decltype(&std::free)> bytes{nullptr, &std::free};
    text_view view;
};

outcome<exact_copy> copy_exactly(PyObject* text) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text, &size);
    if (data == nullptr) return fetch_pending_exception();
    exact_copy copy;
    copy.bytes.reset(static_cast<char*>(std::malloc(static_cast<std::size_t>(size))));
    if (size != 0 && copy.bytes == nullptr) return error_value::exception(owned(PyErr_NoMemory()));
    if (size != 0) std::memcpy(copy.bytes.get(), data, static_cast<std::size_t>(size));
    copy.view = text_view(copy.bytes.get(), static_cast<std::size_t>(size));
    return copy;
}

// The kept characters of `text` through one path of the filter, as a str.
template <std::size_t Capacity, class Alphabet>
outcome<PyObject*> normalized(std::string_view path, text_view text) {
    normalized_id<Capacity> id;
    if (path == "scalar") id = normalize_scalar<Capacity, Alphabet>(text);
    else if (path == "vector") id = normalize<Capacity, Alphabet, baseline_blocks>(text);
#ifdef DAKVOLM_X86_LEVELS
    else if (path == "avx2" && runs(level::avx2)) id = normalize<Capacity, Alphabet, avx2::blocks>(text);
#endif
    else return none();
    return PyUnicode_FromStringAndSize(id.chars.data(), static_cast<Py_ssize_t>(id.size));
}

// normalize(kind, path, text): an identifier's name; "scalar", "vector" (the
// baseline's blocks) or "avx2"; None when this build or processor lacks the
// path.
PyObject* probe_normalize(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    return guarded([&]() -> outcome<PyObject*> {
        if (nargs != 3) return error_value::pending(PyExc_TypeError, message_text("3 arguments"));
        const char* kind = PyUnicode_AsUTF8(args[0]);
        const char* path = PyUnicode_AsUTF8(args[1]);
        if (!kind || !path) return fetch_pending_exception();
        auto copy = copy_exactly(args[2]);
        if (!copy.has_value()) return std::move(copy).error();
        const text_view input = copy.value().view;
        std::optional<outcome<PyObject*>> result;
        if (!with_identifier(kind, [&]<class Id>(Id) {
                result.emplace(normalized<capacity_of<Id>, typename Id::alphabet>(path, input));
            }))
            return unknown_kind(kind);
        return std::move(*result);
    });
}

// check_in_threads(texts, threads): runs every check over `texts` on
// `threads` native threads at once, the interpreter lock released, and
// returns how many answers differ from a serial run. Shared state in a check
// shows up here; Python threads cannot show it, since every call holds the lock.
PyObject* probe_check_in_threads(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    return guarded([&]() -> outcome<PyObject*> {
        if (nargs != 2 || !PyList_Check(args[0]))
            return error_value::pending(PyExc_TypeError, message_text("a list and a count"));
        std::vector<std::string> texts;
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(args[0]); ++i) {
            Py_ssize_t size = 0;
            const char* data = PyUnicode_AsUTF8AndSize(PyList_GET_ITEM(args[0], i), &size);
            if (data == nullptr) return fetch_pending_exception();
            texts.emplace_back(data, static_cast<std::size_t>(size));
        }
        const long threads = PyLong_AsLong(args[1]);
        if (PyErr_Occurred()) return fetch_pending_exception();
        const auto answers = [&texts] {
            std::vector<char> result;
            for (const auto& t : texts) {
                unsigned bits = 0;
#define DAKVOLM_CHECKED(id) bits = bits * 2 + is_valid_filtered<id##_id, baseline_blocks>(t);
                DAKVOLM_IDENTIFIERS(DAKVOLM_CHECKED)
#undef DAKVOLM_CHECKED
                result.push_back(static_cast<char>(bits));
            }
            return result;
        };
        const std::vector<char> serial = answers();
        std::vector<long> differing(static_cast<std::size_t>(threads));
        Py_BEGIN_ALLOW_THREADS
        std::vector<std::thread> workers;
        for (long n = 0; n < threads; ++n)
            workers.emplace_back([&, n] {
                for (int round = 0; round < 50; ++round) {
                    const std::vector<char> seen = answers();
                    for (std::size_t i = 0; i < seen.size(); ++i) differing[std::size_t(n)] += seen[i] != serial[i];
                }
            });
        for (auto& worker : workers) worker.join();
        Py_END_ALLOW_THREADS
        long total = 0;
        for (const long d : differing) total += d;
        return PyLong_FromLong(total);
    });
}

// The level named `name`, if this processor runs it.
std::optional<level> running_level(std::string_view name) noexcept {
    for (const level l : levels)
        if (name_of(l) == name && runs(l)) return l;
    return std::nullopt;
}

PyObject* level_name(level l) {
    const std::string_view name = name_of(l);
    return PyUnicode_FromStringAndSize(name.data(), std::ssize(name));
}

// levels(): every level of this build, best first, as (name, target,
// whether this processor runs it, whether it reads groups of rows).
PyObject* probe_levels(PyObject*, PyObject*) {
    return guarded([&]() -> outcome<PyObject*> {
        owned rows(require_object(PyList_New(0)));
        for (const level l : levels) {
            const std::string_view target = row_of(l).target;
            const owned name(require_object(level_name(l)));
            const owned features(require_object(PyUnicode_FromStringAndSize(target.data(), std::ssize(target))));
            const owned row(require_object(PyTuple_Pack(4, name.get(), features.get(), runs(l) ? Py_True : Py_False,
                                                        reads_groups(l) ? Py_True : Py_False)));
            if (PyList_Append(rows.get(), row.get()) < 0) return fetch_pending_exception();
        }
        return rows.release();
    });
}

// check_at(kind, level, text): an identifier's name; a level name. The check of
// that level on a copy of the text in an allocation of exactly its length;
// None when this build or processor lacks the level. explain_at: the same,
// the reason's text.
template <bool Reasons>
PyObject* probe_check_at(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    return guarded([&]() -> outcome<PyObject*> {
        if (nargs != 3) return error_value::pending(PyExc_TypeError, message_text("3 arguments"));
        const char* kind = PyUnicode_AsUTF8(args[0]);
        const char* name = PyUnicode_AsUTF8(args[1]);
        if (!kind || !name) return fetch_pending_exception();
        const auto l = running_level(name);
        if (!l) return none();
        auto copy = copy_exactly(args[2]);
        if (!copy.has_value()) return std::move(copy).error();
        PyObject* result = nullptr;
        if (!with_identifier(kind, [&]<class Id>(Id) {
                if constexpr (Reasons) {
                    const std::string_view text = text_of(explain_for<Id>(*l)(copy.value().view));
                    result = PyUnicode_FromStringAndSize(text.data(), std::ssize(text));
                } else {
                    result = answer(check_for<Id>(*l)(copy.value().view));
                }
            }))
            return unknown_kind(kind);
        return require_object(result);
    });
}

// The module's own entries at every level, as its method records hold them.
PyMethodDef level_methods[2][std::size(levels)];

const bool level_methods_made = [] {
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const level l = levels[i];
        constexpr int flags = METH_FASTCALL | METH_KEYWORDS | METH_STATIC;
        level_methods[0][i] = {"validate_cpf_vorn", as_method(entry_for<cpf_spec, cpf_id>(l)), flags, nullptr};
        level_methods[1][i] = {"validate_cnpj_vorn", as_method(entry_for<cnpj_spec, cnpj_id>(l)), flags, nullptr};
    }
    return true;
}();

// best_level(): the name of the level whose entries the module holds.
PyObject* probe_best_level(PyObject*, PyObject*) { return level_name(best_level()); }

// entry(kind, level): the module function of that kind whose entry is the one
// of that level; None when this build or processor lacks the level.
PyObject* probe_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    return guarded([&]() -> outcome<PyObject*> {
        if (nargs != 2) return error_value::pending(PyExc_TypeError, message_text("2 arguments"));
        const char* kind = PyUnicode_AsUTF8(args[0]);
        const char* name = PyUnicode_AsUTF8(args[1]);
        if (!kind || !name) return fetch_pending_exception();
        const auto l = running_level(name);
        if (!l) return none();
        std::size_t i = 0;
        while (levels[i] != *l) ++i;
        PyMethodDef* method = &level_methods[std::string_view(kind) == "cpf" ? 0 : 1][i];
        owned function(PyCMethod_New(method, nullptr, nullptr, nullptr));
        if (!function) return fetch_pending_exception();
        return function.release();
    });
}

// scan(kind, level, column, rounds[, begin, end]): the column scan of that
// kind and level over `column`, a utf8, large_utf8 or utf8_view array it
// exports through __arrow_c_array__ (read in place, released when done), run
// `rounds` times with the interpreter lock released, over the rows
// [begin, end), which are given to the scan as they are (every row without). Gives (answers, a list of True, False
// or None; the fastest round's nanoseconds a row; the groups of rows a
// column kernel took in it), or None when this build
// or processor lacks the level. The scan alone, timed in C++: no call, no
// import, no wrapping.
// explain_scan(kind, level, column, rounds[, begin, end]): as scan, with the
// reasons: (a list of their texts or None, nanoseconds a row).
// The plain strings a column (pyarrow) exports as one array: its array,
// owned by the capsules `pair` holds, and its layout.
struct exported_strings {
    owned pair;
    ArrowArray* array;
    arrow::column_type type;
};

outcome<exported_strings> plain_strings(PyObject* column) {
    owned pair(PyObject_CallMethod(column, "__arrow_c_array__", nullptr));
    if (!pair) return fetch_pending_exception();
    auto* schema = static_cast<ArrowSchema*>(PyCapsule_GetPointer(PyTuple_GetItem(pair.get(), 0), "arrow_schema"));
    auto* array = static_cast<ArrowArray*>(PyCapsule_GetPointer(PyTuple_GetItem(pair.get(), 1), "arrow_array"));
    if (!schema || !array) return fetch_pending_exception();
    const auto type = arrow::read_column_type(*schema);
    if (!type || type->index) return error_value::pending(PyExc_TypeError, message_text("plain strings"));
    return exported_strings{std::move(pair), array, *type};
}

template <bool Reasons>
PyObject* probe_scan(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    return guarded([&]() -> outcome<PyObject*> {
        if (nargs != 4 && nargs != 6) return error_value::pending(PyExc_TypeError, message_text("4 or 6 arguments"));
        const char* kind = PyUnicode_AsUTF8(args[0]);
        const char* name = PyUnicode_AsUTF8(args[1]);
        const long rounds = PyLong_AsLong(args[3]);
        const long long begin = nargs == 6 ? PyLong_AsLongLong(args[4]) : 0;
        const long long end = nargs == 6 ? PyLong_AsLongLong(args[5]) : -1;
        if (!kind || !name || PyErr_Occurred()) return fetch_pending_exception();
        const auto l = running_level(name);
        if (!l) return none();
        auto exported = plain_strings(args[2]);
        if (!exported.has_value()) return std::move(exported).error();
        ArrowArray* array = exported.value().array;
        const auto type = exported.value().type;
        arrow::scan_function scan = nullptr;
        std::span<const std::string_view> labels;
        if (!with_identifier(kind, [&]<class Id>(Id) {
                scan = arrow::scan_for<Id>(*l);
                labels = reason_labels<Id>;
            }))
            return unknown_kind(kind);
        const std::size_t bytes = arrow::bitmap_bytes(array->length);
        std::vector<std::uint8_t> values(bytes), validity(arrow::may_have_nulls(*array) ? bytes : 0),
            reasons(Reasons ? static_cast<std::size_t>(array->length) : 0);
        double best = 0;
        std::int64_t groups = 0;
        arrow::verdict verdict;
        Py_BEGIN_ALLOW_THREADS
        for (long round = 0; round < rounds; ++round) {
            std::fill(values.begin(), values.end(), 0);
            std::fill(validity.begin(), validity.end(), 0);
            std::fill(reasons.begin(), reasons.end(), 0);
            arrow::answers out{values.data(), validity.empty() ? nullptr : validity.data(), 0,
                               Reasons ? reasons.data() : nullptr};
            const auto start = std::chrono::steady_clock::now();
            verdict = scan(type.strings, *array, {begin, nargs == 6 ? end : array->length}, out);
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            const double per_row = took.count() / static_cast<double>(std::max<std::int64_t>(array->length, 1));
            if (round == 0 || per_row < best) best = per_row;
            groups = out.groups;
        }
        Py_END_ALLOW_THREADS
        if (verdict.what != arrow::problem::none)
            return error_value::pending(PyExc_ValueError, columns::malformed_array_message(verdict, 0, false));
        owned answers(require_object(PyList_New(array->length)));
        for (std::int64_t i = 0; i < array->length; ++i) {
            const bool present = validity.empty() || arrow::get_bit(validity.data(), i);
            PyObject* answered = nullptr;
            if (!present) {
                answered = none();
            } else if constexpr (Reasons) {
                const std::string_view text = labels[reasons[static_cast<std::size_t>(i)]];
                answered = require_object(PyUnicode_FromStringAndSize(text.data(), std::ssize(text)));
            } else {
                answered = answer(arrow::get_bit(values.data(), i));
            }
            PyList_SET_ITEM(answers.get(), i, answered);
        }
        return require_object(Py_BuildValue("(OdL)", answers.get(), best, static_cast<long long>(groups)));
    });
}

// form_scan(kind, level, column, form, pad_zeros): the form scan of `kind`
// ("normalized", "formatted", "masked") at `level` over the plain strings
// of `column` (pyarrow), as a list of str and None; None where the level
// does not run.
PyObject* probe_form_scan(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    return guarded([&]() -> outcome<PyObject*> {
        if (nargs != 5) return error_value::pending(PyExc_TypeError, message_text("5 arguments"));
        const char* kind = PyUnicode_AsUTF8(args[0]);
        const char* name = PyUnicode_AsUTF8(args[1]);
        const char* form_name = PyUnicode_AsUTF8(args[3]);
        if (!kind || !name || !form_name) return fetch_pending_exception();
        const auto l = running_level(name);
        if (!l) return none();
        auto exported = plain_strings(args[2]);
        if (!exported.has_value()) return std::move(exported).error();
        ArrowArray* array = exported.value().array;
        const auto type = exported.value().type;
        const std::string_view wanted(form_name);
        arrow::scan_function scan = nullptr;
        const bool known = with_identifier(kind, [&]<class Id>(Id) {
            if (wanted == "normalized") scan = arrow::form_scan_for<Id, form::normalized>(*l);
            if (wanted == "formatted") scan = arrow::form_scan_for<Id, form::formatted>(*l);
            if constexpr (masks<Id>)
                if (wanted == "masked") scan = arrow::form_scan_for<Id, form::masked>(*l);
        });
        if (!known || scan == nullptr) return unknown_kind(kind);
        const auto chunk = arrow::answer_chunk::allocate(array->length, true, arrow::answer_type::text,
                                                         static_cast<std::size_t>(array->length) * form_limit);
        if (!chunk) return error_value::pending(PyExc_MemoryError, message_text("answers"));
        arrow::answers out = chunk->sink();
        out.pad_zeros = args[4] == Py_True;
        arrow::verdict verdict;
        Py_BEGIN_ALLOW_THREADS
        verdict = scan(type.strings, *array, {0, array->length}, out);
        Py_END_ALLOW_THREADS
        if (verdict.what != arrow::problem::none)
            return error_value::pending(PyExc_ValueError, columns::malformed_array_message(verdict, 0, false));
        owned texts(require_object(PyList_New(array->length)));
        const auto* offsets = static_cast<const std::int32_t*>(out.offsets);
        for (std::int64_t i = 0; i < array->length; ++i) {
            PyObject* text = arrow::get_bit(out.validity, i)
                                 ? require_object(PyUnicode_FromStringAndSize(out.data + offsets[i],
                                                                              offsets[i + 1] - offsets[i]))
                                 : none();
            PyList_SET_ITEM(texts.get(), i, text);
        }
        return texts.release();
    });
}

// guarded(kind, text): the guarded path of the module's entry, which every
// call but one positional compact ASCII str takes, on any str.
PyObject* probe_guarded(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    if (nargs != 2) return PyErr_Format(PyExc_TypeError, "2 arguments");
    const char* kind = PyUnicode_AsUTF8(args[0]);
    if (kind == nullptr) return nullptr;
    return std::string_view(kind) == "cpf"
               ? validate_guarded<cpf_spec, is_valid_at<level::sse2, cpf_id>>(args + 1, 1, nullptr)
               : validate_guarded<cnpj_spec, is_valid_at<level::sse2, cnpj_id>>(args + 1, 1, nullptr);
}

// An endless Arrow stream of empty utf8 arrays, produced without Python (so
// no signal handler runs inside it), and a count of the structures it
// handed over that are not released yet.
std::atomic<long> endless_unreleased;
const std::int32_t endless_offsets[1] = {0};
const void* endless_buffers[3] = {nullptr, endless_offsets, ""};

int endless_schema(ArrowArrayStream*, ArrowSchema* out) noexcept {
    ++endless_unreleased;
    *out = ArrowSchema{"u", "", nullptr, ARROW_FLAG_NULLABLE, 0, nullptr, nullptr, [](ArrowSchema* schema) {
                           schema->release = nullptr;
                           --endless_unreleased;
                       }, nullptr};
    return 0;
}

int endless_next(ArrowArrayStream*, ArrowArray* out) noexcept {
    ++endless_unreleased;
    *out = ArrowArray{0, 0, 0, 3, 0, endless_buffers, nullptr, nullptr, [](ArrowArray* array) {
                          array->release = nullptr;
                          --endless_unreleased;
                      }, nullptr};
    return 0;
}

PyObject* probe_endless_stream(PyObject*, PyObject*) {
    ++endless_unreleased;
    auto* stream = new ArrowArrayStream{endless_schema, endless_next, [](ArrowArrayStream*) -> const char* {
                                            return nullptr;
                                        }, [](ArrowArrayStream* s) {
                                            s->release = nullptr;
                                            --endless_unreleased;
                                        }, nullptr};
    return PyCapsule_New(stream, "arrow_array_stream", [](PyObject* capsule) {
        auto* held = static_cast<ArrowArrayStream*>(PyCapsule_GetPointer(capsule, "arrow_array_stream"));
        if (held->release != nullptr) held->release(held);
        delete held;
    });
}

PyObject* probe_endless_unreleased(PyObject*, PyObject*) { return PyLong_FromLong(endless_unreleased.load()); }

PyMethodDef probe_methods[] = {
    {"endless_stream", probe_endless_stream, METH_NOARGS, nullptr},
    {"endless_unreleased", probe_endless_unreleased, METH_NOARGS, nullptr},
    {"fault", probe_fault, METH_O, nullptr},
    {"foreign_exception", probe_foreign_exception, METH_NOARGS, nullptr},
    {"fault_while_raising", probe_fault_while_raising, METH_NOARGS, nullptr},
    {"fetch_nothing", probe_fetch_nothing, METH_NOARGS, nullptr},
    {"null_result", probe_null_result, METH_NOARGS, nullptr},
    {"allocate", probe_allocate, METH_O, nullptr},
    {"exec_step", probe_exec_step, METH_O, nullptr},
    {"exec_step_without_module", probe_exec_step_without_module, METH_NOARGS, nullptr},
    {"leak", probe_leak, METH_O, nullptr},
    {"normalize", as_method(probe_normalize), METH_FASTCALL, nullptr},
    {"check_in_threads", as_method(probe_check_in_threads), METH_FASTCALL, nullptr},
    {"check_at", as_method(probe_check_at<false>), METH_FASTCALL, nullptr},
    {"explain_at", as_method(probe_check_at<true>), METH_FASTCALL, nullptr},
    {"scan", as_method(probe_scan<false>), METH_FASTCALL, nullptr},
    {"explain_scan", as_method(probe_scan<true>), METH_FASTCALL, nullptr},
    {"form_scan", as_method(probe_form_scan), METH_FASTCALL, nullptr},
    {"best_level", probe_best_level, METH_NOARGS, nullptr},
    {"levels", probe_levels, METH_NOARGS, nullptr},
    {"entry", as_method(probe_entry), METH_FASTCALL, nullptr},
    {"guarded", as_method(probe_guarded), METH_FASTCALL, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// The same refusal as the module's own execution step: the probe holds a
// NativePanic of its own.
// Also adds noop, with the module functions' flags (0xa2), which a module's
// method list refuses: so its calls take the interpreter's path of theirs.
PyMethodDef noop_method{"noop", as_method(probe_noop), METH_FASTCALL | METH_KEYWORDS | METH_STATIC,
                        "noop(text)\n--\n\n"};

int probe_exec(PyObject* module) {
    return fault_guard(
        [&]() -> outcome<int> {
            auto allowed = refuse_own_allocator(module);
            if (!allowed.has_value()) return std::move(allowed).error();
            const owned noop(PyCMethod_New(&noop_method, module, nullptr, nullptr));
            if (!noop || PyModule_AddObjectRef(module, "noop", noop.get()) < 0) return fetch_pending_exception();
            return 0;
        },
        -1);
}

PyModuleDef_Slot probe_slots[] = {{Py_mod_exec, reinterpret_cast<void*>(probe_exec)}, {0, nullptr}};
PyModuleDef probe_def = {PyModuleDef_HEAD_INIT, DAKVOLM_PROBE_TEXT, "", 0, probe_methods,
                         probe_slots, nullptr, nullptr, nullptr};

// A module whose execution step always faults; the message counts the runs,
// so a test can see that a second import runs the step again.
int faulting_exec(PyObject*) {
    static int runs = 0;
    const int run = ++runs;
    return fault_guard([&]() -> outcome<int> { raise_fault(concat("exec step run ", decimal(run))); }, -1);
}

PyModuleDef_Slot faulting_slots[] = {{Py_mod_exec, reinterpret_cast<void*>(faulting_exec)}, {0, nullptr}};
PyModuleDef faulting_def = {PyModuleDef_HEAD_INIT, "_dakvolm_exec_fault", "", 0, nullptr,
                            faulting_slots, nullptr, nullptr, nullptr};

}  // namespace
}  // namespace dakvolm

PyMODINIT_FUNC DAKVOLM_PROBE_INIT(void) { return PyModuleDef_Init(&dakvolm::probe_def); }
PyMODINIT_FUNC PyInit__dakvolm_exec_fault(void) { return PyModuleDef_Init(&dakvolm::faulting_def); }
