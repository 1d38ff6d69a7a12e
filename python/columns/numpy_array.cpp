// Reads numpy's two text layouts with numpy's own iterator, which walks any
// shape and any strides, and writes the answers into the bool array it
// allocates beside them.
#include "numpy_array.hpp"

#include "checks/operations.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Built against numpy 2's headers for the interface numpy 2.0 has: StringDType
// came with it.
#define NPY_NO_DEPRECATED_API NPY_2_0_API_VERSION
#define NPY_TARGET_VERSION NPY_2_0_API_VERSION
#include <numpy/arrayobject.h>

#include "checks/cleaners.hpp"
#include "checks/rows.hpp"
#include "checks/sse2/ucs4.hpp"
#include "interpreter/binding.hpp"
#include "interpreter/guard.hpp"
#include "interpreter/values.hpp"
#include "fork_gate.hpp"
#include "lock_released.hpp"
#include "messages.hpp"

namespace dakvolm::columns {

namespace {

// Elements checked between two looks at the signal handlers.
constexpr npy_intp step_elements = npy_intp{1} << 16;

enum class element { text, missing, fault };

// One UCS4 code point of a "<U" element, in the array's byte order.
template <bool Swapped>
std::uint32_t code_point(const char* data, std::size_t i) noexcept {
    std::uint32_t c;
    std::memcpy(&c, data + 4 * i, 4);
    if constexpr (Swapped) c = (c >> 24) | (c >> 8 & 0xFF00) | (c << 8 & 0xFF0000) | (c << 24);
    return c;
}

// The `count` code points at `data` as bytes (see fixed_reader), and whether
// each is a character. Count is `count` known at compile time, or 0 for any:
// the usual widths get loops the compiler unrolls and vectorises whole,
// where a loop of a run-time count of 11 to 18 spends most of its time on
// its prologue and tail. The usual element, all ASCII, takes the first two
// loops.
template <bool Swapped, std::size_t Count>
bool narrow(const char* data, std::size_t count, char* bytes) noexcept {
    const std::size_t n = Count != 0 ? Count : count;
    std::uint32_t seen = 0;
    for (std::size_t i = 0; i < n; ++i) seen |= code_point<Swapped>(data, i);
    if (seen < 0x80) {
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(code_point<Swapped>(data, i));
        return true;
    }
    std::uint32_t faults = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = code_point<Swapped>(data, i);
        bytes[i] = c < 0x80 ? static_cast<char>(c) : '\x80';
        faults |= static_cast<std::uint32_t>(c - 0xD800 < 0x800) | static_cast<std::uint32_t>(c > 0x10FFFF);
    }
    return faults == 0;
}

using narrow_function = bool (*)(const char*, std::size_t, char*) noexcept;

// The widths with a loop of their own: every formatted identifier, with room.
inline constexpr std::size_t widest_unrolled = 32;

template <bool Swapped, std::size_t... Counts>
narrow_function narrow_for(std::size_t count, std::index_sequence<Counts...>) noexcept {
    static constexpr narrow_function unrolled[] = {&narrow<Swapped, Counts + 1>...};
    return count >= 1 && count <= sizeof...(Counts) ? unrolled[count - 1] : &narrow<Swapped, 0>;
}

// A "<U" element: `count` UCS4 code points, NUL-padded, in the array's byte
// order. The check reads it as bytes: a code point below 128 as itself,
// every other character as 0x80, which no alphabet keeps, as none keeps a
// byte of any character's UTF-8 form, so the answer is the str's. The
// padding is dropped, as numpy drops it from the str (no alphabet keeps NUL
// either), so that a wide dtype's short texts stay short.
template <bool Swapped>
class fixed_reader {
public:
    explicit fixed_reader(std::size_t count)
        : count_(count),
          reach_(static_cast<std::ptrdiff_t>(16 * ((count + 3) / 4))),
          narrow_(narrow_for<Swapped>(count, std::make_index_sequence<widest_unrolled>())),
#if defined(DAKVOLM_X86_LEVELS)
          last_lanes_(sse2::ucs4::last_lanes_for(count)),
#endif
          bytes_(count < 32 ? 32 : count) {
    }

    // Nothing held between elements.
    struct stretch {};
    stretch hold() noexcept { return {}; }

    // `end`: the end of the bytes from `data` on that elements of the array
    // occupy, up to which the element may be read past its own end. `room`,
    // where given, has row_limit bytes: the text is written there where the
    // element's code points fit them, else into the reader's own buffer.
    element read(const char* data, const char* end, text_view& text, char* room = nullptr) noexcept {
        char* const bytes = room != nullptr && count_ <= row_limit ? room : bytes_.data();
#if defined(DAKVOLM_X86_LEVELS)
        if constexpr (!Swapped) {
            if (narrows() && end - data >= reach_) {
                __m128i seen = _mm_setzero_si128();
                const std::uint32_t used = sse2::ucs4::by_words(count_, [&]<std::size_t Words>() {
                    return sse2::ucs4::narrower<Words>::element(data, bytes, last_lanes_, seen);
                });
                if (sse2::ucs4::is_ascii(seen)) {
                    text = text_view(bytes, sse2::ucs4::size_of(used));
                    return element::text;
                }
            }
        }
#endif
        const std::size_t count = count_;
        if (!narrow_(data, count, bytes)) return element::fault;
        std::size_t size = count;
        while (size > 0 && bytes[size - 1] == '\0') --size;
        text = text_view(bytes, size);
        return element::text;
    }

    // Why the element `read` refused is no text: a code point past U+10FFFF
    // as such, a surrogate as the interpreter refuses it in a str.
    error_value refusal(const char* data) const {
        std::vector<Py_UCS4> characters;
        for (std::size_t i = 0; i < count_; ++i) {
            const std::uint32_t c = code_point<Swapped>(data, i);
            if (c > 0x10FFFF) return error_value::pending(PyExc_ValueError, past_unicode_message(c));
            characters.push_back(c);
        }
        while (!characters.empty() && characters.back() == 0) characters.pop_back();
        const owned text(PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, characters.data(), std::ssize(characters)));
        if (!text) return fetch_pending_exception();
        auto refused = extract_text(text.get());
        if (refused.has_value()) return error_value::panic(reread_code_point_message());
        return std::move(refused).error();
    }

#if defined(DAKVOLM_X86_LEVELS)
    // The group_rows elements side by side from `data`, up to `end`, each
    // narrowed into its slot as `read` narrows one, with what they share
    // looked at once a group: the reach, whether all are ASCII. False where
    // they are not, and the group is then read an element at a time.
    bool narrow_group(const char* data, const char* end, copied_group& rows, group_take& take) const noexcept
        requires(!Swapped)
    {
        const auto last = static_cast<std::ptrdiff_t>((group_rows - 1) * 4 * count_);
        if (!narrows() || end - data < last + reach_) return false;
        return sse2::ucs4::by_words(count_, [&]<std::size_t Words>() {
            return sse2::ucs4::narrower<Words>::group(data, 4 * count_, last_lanes_, rows, take);
        });
    }
#endif

private:
#if defined(DAKVOLM_X86_LEVELS)
    // Whether an element is narrowed in registers: one of 1 to 32 code points.
    bool narrows() const noexcept { return count_ >= 1 && count_ <= 32; }
#endif

    std::size_t count_;
    // The bytes an element is read as from its start: its whole words.
    std::ptrdiff_t reach_;
    narrow_function narrow_;
#if defined(DAKVOLM_X86_LEVELS)
    __m128i last_lanes_;
#endif
    std::vector<char> bytes_;
};

// A StringDType element: UTF-8, inline or in the array's arena, which its
// allocator guards. The allocator is held a stretch of elements at a time,
// never while the interpreter lock is taken back: a thread ended there (at
// exit) then leaves it free, and a fork waits for the stretch (the
// stretch's fork_gate, see answer_stretch), so that the child can read the
// array.
class string_reader {
public:
    explicit string_reader(PyArray_Descr* type) noexcept
        : type_(reinterpret_cast<PyArray_StringDTypeObject*>(type)) {}

    class stretch {
    public:
        explicit stretch(string_reader& reader) noexcept : reader_(reader) {
            reader_.allocator_ = NpyString_acquire_allocator(reader_.type_);
        }
        ~stretch() { NpyString_release_allocator(std::exchange(reader_.allocator_, nullptr)); }
        stretch(const stretch&) = delete;
        stretch& operator=(const stretch&) = delete;

    private:
        string_reader& reader_;
    };
    stretch hold() noexcept { return stretch(*this); }

    element read(const char* data, const char*, text_view& text, char* = nullptr) noexcept {
        npy_static_string loaded{0, nullptr};
        const int status =
            NpyString_load(allocator_, reinterpret_cast<const npy_packed_static_string*>(data), &loaded);
        if (status < 0) return element::fault;
        if (status == 1) return element::missing;
        text = text_view(loaded.buf, loaded.size);
        return element::text;
    }

private:
    PyArray_StringDTypeObject* type_;
    npy_string_allocator* allocator_ = nullptr;
};

// numpy's iterator, freed with the lock held. A thread that the interpreter
// ends at exit unwinds detached, where freeing it would touch the
// interpreter: it is then abandoned, as owned's references are.
class iteration {
public:
    explicit iteration(NpyIter* iterator) noexcept : iterator_(iterator) {}
    ~iteration() {
        if (iterator_ != nullptr && current_thread_state() != nullptr) NpyIter_Deallocate(iterator_);
    }
    iteration(const iteration&) = delete;
    iteration& operator=(const iteration&) = delete;
    NpyIter* get() const noexcept { return iterator_; }

private:
    NpyIter* iterator_;
};

// Where the scan stopped short: at the first element that read as a fault
// (its position in C order and its data), for a signal handler's exception,
// or where an answer could not be written (out of memory).
struct stop {
    bool interrupted = false;
    npy_intp position = -1;
    const char* data = nullptr;
    bool unwritten = false;
};

// The elements of one stretch as the bulk entry's rows: element i at
// in + i * stride, read by `reader`; with `end`, the elements lie side by
// side up to it (as in fixed_reader::read), else only an element's own
// bytes are read. A reader's text may live in the reader's own buffer
// until its next read, so a group holds copies, or the text itself where
// the reader narrows an element into the group's slot.
template <class Reader>
class stretch_rows {
public:
    stretch_rows(Reader& reader, const char* in, npy_intp stride, npy_intp item_size, const char* end) noexcept
        : reader_(reader), in_(in), stride_(stride), item_size_(item_size), end_(end) {}

    row_state read(std::int64_t i, text_view& text, char* room = nullptr) noexcept {
        const char* data = in_ + i * stride_;
        switch (reader_.read(data, end_ != nullptr ? end_ : data + item_size_, text, room)) {
            case element::text:
                return row_state::text;
            case element::missing:
                return row_state::missing;
            case element::fault:
                break;
        }
        return row_state::fault;
    }

    // A missing element stands in the group empty.
    using group = copied_group;
    group_take take_group(std::int64_t i, group& rows) noexcept {
        // A reader that narrows a group of elements side by side at once.
        if constexpr (requires(group_take take) { reader_.narrow_group(in_, end_, rows, take); }) {
            if (group_take take; end_ != nullptr && reader_.narrow_group(in_ + i * stride_, end_, rows, take))
                return take;
        }
        std::size_t longest = 0;
        unsigned present = all_present;
        for (unsigned k = 0; k < group_rows; ++k) {
            // A reader that narrows writes the text into the slot itself.
            text_view text;
            const row_state state = read(i + k, text, rows.slot(k));
            if (state == row_state::missing) {
                rows.place(k, 0);
                present &= ~(1u << k);
                continue;
            }
            if (state == row_state::fault || !fits_group(text.size())) return {};
            const auto size = static_cast<unsigned>(text.size());
            if (text.data() == rows.slot(k))
                rows.place(k, size);
            else
                rows.copy(k, text.data(), size);
            longest = text.size() > longest ? text.size() : longest;
        }
        return {true, longest, present};
    }

private:
    Reader& reader_;
    const char* in_;
    npy_intp stride_;
    npy_intp item_size_;
    const char* end_;
};

// A group's answer bits as its rows' bools, row k's at byte k.
constexpr auto group_bools = [] {
    std::array<std::array<npy_bool, group_rows>, 1u << group_rows> bools{};
    for (unsigned bits = 0; bits < bools.size(); ++bits)
        for (unsigned k = 0; k < group_rows; ++k) bools[bits][k] = static_cast<npy_bool>(bits >> k & 1);
    return bools;
}();

// The bulk entry's answers into a bool operand of any stride.
class bool_answers {
public:
    bool_answers(char* out, npy_intp stride) noexcept : out_(out), stride_(stride) {}
    void push(bool, bool valid) noexcept {
        *reinterpret_cast<npy_bool*>(out_) = valid;
        out_ += stride_;
    }
    // Side by side, as a new output is, a group's bools are one store.
    void push_group(unsigned bits, unsigned) noexcept {
        if (stride_ == sizeof(npy_bool)) {
            std::memcpy(out_, group_bools[bits].data(), group_rows);
            out_ += group_rows;
            return;
        }
        for (unsigned k = 0; k < group_rows; ++k) push(true, (bits >> k & 1) != 0);
    }

private:
    char* out_;
    npy_intp stride_;
};

// A stretch of `count` elements checked at level L: the first that reads
// as a fault, or count.
template <class Id, class Reader>
struct stretch_body {
    using signature = npy_intp(stretch_rows<Reader>&, npy_intp, bool_answers&) noexcept;
    template <level L>
    static npy_intp run(stretch_rows<Reader>& rows, npy_intp count, bool_answers& out) noexcept {
        return static_cast<npy_intp>(answer_rows<L, Id>(rows, 0, count, out));
    }
};

// What an element's answer is, written into the output operand of type():
// a bool for the check, through the bulk entry, a stretch at a time; a
// string for the reasons, an element at a time.
template <class Id>
struct boolean_answer {
    static constexpr bool bulk = true;
    owned type() const { return owned(reinterpret_cast<PyObject*>(PyArray_DescrFromType(NPY_BOOL))); }
    template <class Reader>
    npy_intp check(stretch_rows<Reader>& rows, npy_intp count, char* out, npy_intp out_stride) const noexcept {
        bool_answers answers(out, out_stride);
        return at_best<stretch_body<Id, Reader>>(rows, count, answers);
    }
};

// A bool for each element from `check`, an element at a time (the bulk
// path takes the check without options); a missing element answers False.
class check_answer {
public:
    static constexpr bool bulk = false;
    explicit check_answer(check_function check) noexcept : check_(check) {}
    owned type() const { return owned(reinterpret_cast<PyObject*>(PyArray_DescrFromType(NPY_BOOL))); }
    struct stretch {};
    stretch hold(PyArray_Descr*) const noexcept { return {}; }
    bool write(const stretch&, element read, text_view text, char* out) const noexcept {
        *reinterpret_cast<npy_bool*>(out) = read == element::text && check_(text) ? NPY_TRUE : NPY_FALSE;
        return true;
    }

private:
    check_function check_;
};

// Texts packed into a StringDType operand by its allocator, held a stretch
// at a time as string_reader's is. The operand is a StringDType like the
// input's; for "<U", or a StringDType without a missing value where
// `missing` needs one, StringDType(na_object=None).
class string_answer {
public:
    static constexpr bool bulk = false;

    string_answer(PyArray_Descr* input, bool missing) noexcept
        : input_(input->type_num == NPY_VSTRING ? input : nullptr),
          keeps_missing_(missing || (input_ != nullptr &&
                                     reinterpret_cast<PyArray_StringDTypeObject*>(input_)->na_object != nullptr)) {}

    // A new instance of the input's settings (its missing value, its
    // coercion), not the input's own: numpy copies an array's type for a
    // new array by taking its allocator, with the interpreter lock, which
    // another scan of the same array may hold; and a thread that waits so,
    // then for the lock, keeps a fork waiting for ever (see fork_gate).
    owned type() const {
        const auto* input = reinterpret_cast<const PyArray_StringDTypeObject*>(input_);
        const bool has_missing = input != nullptr && input->na_object != nullptr;
        if (input == nullptr && !keeps_missing_)
            return owned(reinterpret_cast<PyObject*>(PyArray_DescrFromType(NPY_VSTRING)));
        const owned defaults(reinterpret_cast<PyObject*>(PyArray_DescrFromType(NPY_VSTRING)));
        const owned settings(PyDict_New());
        const owned no_arguments(PyTuple_New(0));
        if (!defaults || !settings || !no_arguments) return owned();
        PyObject* missing = has_missing ? input->na_object : keeps_missing_ ? Py_None : nullptr;
        if (missing != nullptr && PyDict_SetItemString(settings.get(), "na_object", missing) < 0) return owned();
        const bool coerce = input == nullptr || input->coerce;
        if (PyDict_SetItemString(settings.get(), "coerce", coerce ? Py_True : Py_False) < 0) return owned();
        return owned(PyObject_Call(reinterpret_cast<PyObject*>(Py_TYPE(defaults.get())), no_arguments.get(),
                                   settings.get()));
    }

    class stretch {
    public:
        explicit stretch(PyArray_Descr* type) noexcept
            : allocator_(NpyString_acquire_allocator(reinterpret_cast<PyArray_StringDTypeObject*>(type))) {}
        ~stretch() { NpyString_release_allocator(allocator_); }
        stretch(const stretch&) = delete;
        stretch& operator=(const stretch&) = delete;
        npy_string_allocator* allocator() const noexcept { return allocator_; }

    private:
        npy_string_allocator* allocator_;
    };
    stretch hold(PyArray_Descr* type) const noexcept { return stretch(type); }

protected:
    bool keeps_missing() const noexcept { return keeps_missing_; }
    static bool pack(const stretch& held, char* out, std::string_view text) noexcept {
        return NpyString_pack(held.allocator(), reinterpret_cast<npy_packed_static_string*>(out), text.data(),
                              text.size()) >= 0;
    }
    static bool pack_missing(const stretch& held, char* out) noexcept {
        return NpyString_pack_null(held.allocator(), reinterpret_cast<npy_packed_static_string*>(out)) >= 0;
    }

private:
    // The input's type where it is StringDType, else NULL.
    PyArray_Descr* input_;
    bool keeps_missing_;
};

// Each element's label as its text; a missing element as the operand's
// missing value where it has one, else as the empty text's label.
class label_answer : public string_answer {
public:
    label_answer(label_function label, std::span<const std::string_view> texts, PyArray_Descr* input) noexcept
        : string_answer(input, false), label_(label), texts_(texts) {}

    bool write(const stretch& held, element read, text_view text, char* out) const noexcept {
        if (read != element::text && keeps_missing()) return pack_missing(held, out);
        return pack(held, out, texts_[label_(read == element::text ? text : text_view())]);
    }

private:
    label_function label_;
    std::span<const std::string_view> texts_;
};

// Each valid element's form; the others, and the missing ones, missing.
class text_answer : public string_answer {
public:
    text_answer(clean_function clean, PyArray_Descr* input) noexcept : string_answer(input, true), clean_(clean) {}

    bool write(const stretch& held, element read, text_view text, char* out) const noexcept {
        char form[form_limit];
        const std::size_t size = read == element::text ? clean_(text, form) : 0;
        if (size == 0) return pack_missing(held, out);
        return pack(held, out, std::string_view(form, size));
    }

private:
    clean_function clean_;
};

// The elements [in, in + count * stride) into [out, ...), each answered;
// the first that reads as a fault, or whose answer cannot be written, stops
// it (`unwritten` says which). With `end`, the elements lie side by side up
// to it (as in fixed_reader::read); without, only an element's own bytes
// are read. The gate is held around the allocators of both operands.
template <class Reader, class Answer>
npy_intp answer_stretch(Reader& reader, const Answer& answer, PyArray_Descr* out_type, const char* in,
                        npy_intp stride, char* out, npy_intp out_stride, npy_intp count, npy_intp item_size,
                        const char* end, bool& unwritten) {
    const fork_gate gate;
    [[maybe_unused]] const auto read_held = reader.hold();
    stretch_rows<Reader> rows(reader, in, stride, item_size, end);
    if constexpr (Answer::bulk) {
        return answer.check(rows, count, out, out_stride);
    } else {
        const auto write_held = answer.hold(out_type);
        for (npy_intp i = 0; i < count; ++i, out += out_stride) {
            text_view text;
            const row_state state = rows.read(i, text);
            if (state == row_state::fault) [[unlikely]]
                return i;
            const bool written =
                answer.write(write_held, state == row_state::text ? element::text : element::missing, text, out);
            if (!written) [[unlikely]] {
                unwritten = true;
                return i;
            }
        }
        return count;
    }
}

// Answers each element in C order into the output operand, the lock
// released, a stretch of step_elements at a time.
template <class Reader, class Answer>
stop scan(NpyIter* iterator, NpyIter_IterNextFunc* next, npy_intp item_size, Reader& reader, const Answer& answer,
          PyArray_Descr* out_type) {
    char** data = NpyIter_GetDataPtrArray(iterator);
    const npy_intp* strides = NpyIter_GetInnerStrideArray(iterator);
    const npy_intp* size = NpyIter_GetInnerLoopSizePtr(iterator);
    npy_intp done = 0;
    lock_released released;
    do {
        const char* in = data[0];
        char* out = data[1];
        // An inner loop of elements side by side is one run of bytes that
        // they all occupy, which an element may be read into; other strides
        // leave gaps that need not be anyone's memory.
        const char* end = strides[0] == item_size ? in + *size * item_size : nullptr;
        for (npy_intp left = *size; left > 0;) {
            const npy_intp step = left < step_elements ? left : step_elements;
            bool unwritten = false;
            const npy_intp answered =
                answer_stretch(reader, answer, out_type, in, strides[0], out, strides[1], step, item_size, end, unwritten);
            if (unwritten) return {.unwritten = true};
            if (answered < step) return {false, done + answered, in + answered * strides[0]};
            in += step * strides[0];
            out += step * strides[1];
            done += step;
            left -= step;
            if (released.interrupted()) return {true};
        }
    } while (next(iterator));
    return {};
}

// The element at C-order `position` of an array of `shape`, by its index.
message_text note_for(npy_intp position, std::span<const npy_intp> shape) {
    std::vector<Py_ssize_t> index(shape.size());
    for (std::size_t d = shape.size(); d-- > 0;) {
        index[d] = position % shape[d];
        position /= shape[d];
    }
    return element_note(index);
}

}  // namespace

namespace {

// Whether `type` or a base of it is the type `module`.`name`. Looked up by
// name, so that numpy need not be imported to tell.
bool is_or_derives(PyTypeObject* type, std::string_view module, std::string_view name) {
    PyObject* bases = type->tp_mro;
    if (bases == nullptr || !PyTuple_Check(bases)) return false;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(bases); ++i) {
        auto* base = reinterpret_cast<PyTypeObject*>(PyTuple_GET_ITEM(bases, i));
        const std::string_view full(base->tp_name);
        // A static type's tp_name is module.name; a class's is its name alone.
        if (full.size() == module.size() + 1 + name.size() && full.starts_with(module) &&
            full[module.size()] == '.' && full.ends_with(name))
            return true;
        if (full != name) continue;
        const owned found(PyObject_GetAttrString(reinterpret_cast<PyObject*>(base), "__module__"));
        if (!found || !PyUnicode_Check(found.get())) {
            PyErr_Clear();
            continue;
        }
        const message_text wanted(module);
        if (PyUnicode_CompareWithASCIIString(found.get(), wanted.c_str()) == 0) return true;
    }
    return false;
}

}  // namespace

outcome<bool> is_numpy_text(PyObject* column) {
    PyTypeObject* type = Py_TYPE(column);
    const bool exact = std::string_view(type->tp_name) == "numpy.ndarray";
    if (!exact && !is_or_derives(type, "numpy", "ndarray")) return false;
    if (PyArray_ImportNumPyAPI() < 0)
        return add_note(fetch_pending_exception(), numpy_version_note());
    if (is_or_derives(type, "numpy.ma", "MaskedArray"))
        return error_value::pending(PyExc_TypeError, masked_array_message());
    PyArray_Descr* descr = PyArray_DESCR(reinterpret_cast<PyArrayObject*>(column));
    const int number = descr->type_num;
    if (number == NPY_UNICODE || number == NPY_VSTRING) return exact;
    // An array of objects may hold str and None: a sequence.
    if (number == NPY_OBJECT) return false;
    // Anything else is refused from its dtype, without an element read: a
    // number's leading zeros, were it an identifier, are gone already.
    const owned name(PyObject_Str(reinterpret_cast<PyObject*>(descr)));
    if (!name) return fetch_pending_exception();
    return error_value::pending(PyExc_TypeError, numpy_dtype_message(name.get(), descr->kind));
}

namespace {

// An array of `answer`'s type and the shape of `column`, which
// is_numpy_text, with the answer for each element.
template <class Answer>
outcome<owned> answer_numpy(PyObject* column, const Answer& answer) {
    auto* array = reinterpret_cast<PyArrayObject*>(column);
    PyArray_Descr* type = PyArray_DESCR(array);
    const owned answer_type = answer.type();
    if (!answer_type) return fetch_pending_exception();
    PyArrayObject* operands[2] = {array, nullptr};
    npy_uint32 flags[2] = {NPY_ITER_READONLY, NPY_ITER_WRITEONLY | NPY_ITER_ALLOCATE};
    PyArray_Descr* types[2] = {nullptr, reinterpret_cast<PyArray_Descr*>(answer_type.get())};
    const iteration iterator(NpyIter_MultiNew(2, operands,
                                              NPY_ITER_EXTERNAL_LOOP | NPY_ITER_ZEROSIZE_OK | NPY_ITER_REFS_OK,
                                              NPY_CORDER, NPY_NO_CASTING, flags, types));
    if (iterator.get() == nullptr) return fetch_pending_exception();
    PyArrayObject* output = NpyIter_GetOperandArray(iterator.get())[1];
    owned answers = owned::borrow(reinterpret_cast<PyObject*>(output));
    PyArray_Descr* out_type = PyArray_DESCR(output);
    if (NpyIter_GetIterSize(iterator.get()) == 0) return answers;
    NpyIter_IterNextFunc* next = NpyIter_GetIterNext(iterator.get(), nullptr);
    if (next == nullptr) return fetch_pending_exception();
    const std::span<const npy_intp> shape(PyArray_DIMS(array), static_cast<std::size_t>(PyArray_NDIM(array)));

    if (PyArray_TYPE(array) == NPY_UNICODE) {
        const auto count = static_cast<std::size_t>(PyDataType_ELSIZE(type)) / 4;
        auto fixed = [&]<bool Swapped>() -> outcome<owned> {
            fixed_reader<Swapped> reader(count);
            const stop stopped = scan(iterator.get(), next, PyDataType_ELSIZE(type), reader, answer, out_type);
            if (stopped.interrupted) return fetch_pending_exception();
            if (stopped.unwritten) return error_value::pending(PyExc_MemoryError, unwritten_reasons_message());
            if (stopped.data != nullptr)
                return add_note(reader.refusal(stopped.data), note_for(stopped.position, shape));
            return std::move(answers);
        };
        return PyArray_ISBYTESWAPPED(array) ? fixed.template operator()<true>() : fixed.template operator()<false>();
    }
    string_reader reader(type);
    const stop stopped = scan(iterator.get(), next, PyDataType_ELSIZE(type), reader, answer, out_type);
    if (stopped.interrupted) return fetch_pending_exception();
    if (stopped.unwritten) return error_value::pending(PyExc_MemoryError, unwritten_reasons_message());
    if (stopped.data != nullptr)
        return add_note(error_value::pending(PyExc_ValueError, unreadable_string_message()),
                        note_for(stopped.position, shape));
    return answers;
}

}  // namespace

template <class Id>
outcome<PyObject*> validate_numpy(PyObject* column) {
    auto answers = answer_numpy(column, boolean_answer<Id>{});
    if (!answers.has_value()) return std::move(answers).error();
    return answers.value().release();
}

#define DAKVOLM_NUMPY(id) template outcome<PyObject*> validate_numpy<id##_id>(PyObject*);
DAKVOLM_IDENTIFIERS(DAKVOLM_NUMPY)
#undef DAKVOLM_NUMPY

namespace {

outcome<PyObject*> released(outcome<owned> answers) {
    if (!answers.has_value()) return std::move(answers).error();
    return answers.value().release();
}

PyArray_Descr* input_type(PyObject* column) { return PyArray_DESCR(reinterpret_cast<PyArrayObject*>(column)); }

}  // namespace

outcome<PyObject*> check_numpy(PyObject* column, check_function check) {
    return released(answer_numpy(column, check_answer{check}));
}

outcome<PyObject*> label_numpy(PyObject* column, label_function label, std::span<const std::string_view> texts) {
    return released(answer_numpy(column, label_answer{label, texts, input_type(column)}));
}

outcome<PyObject*> clean_numpy(PyObject* column, clean_function clean) {
    return released(answer_numpy(column, text_answer{clean, input_type(column)}));
}

}  // namespace dakvolm::columns
