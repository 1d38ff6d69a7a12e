// libFuzzer harness for reading Arrow arrays: arrays built from the input,
// well-formed or not, in every string layout and as dictionaries, each in
// buffers of exactly the size the array implies. The scans must refuse
// every array a plain, bounds-checked reader refuses, read nothing outside
// the buffers (ASan watches), and answer every row of every other array as
// the filter does, at every level. Any disagreement traps.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arrow/bitmap.hpp"
#include "arrow/foreign_text.hpp"
#include "arrow/scan.hpp"
#include "checks/filter.hpp"
#include "checks/kernels.hpp"
#include "reference.hpp"

namespace {

using namespace dakvolm;
using arrow::string_layout;

void expect(bool holds) {
    if (!holds) __builtin_trap();
}

// Takes values from the fuzzer's input, zeros once it runs out.
class input {
public:
    input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    template <class T>
    T take() {
        T value{};
        const std::size_t n = std::min(sizeof(T), size_);
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    std::uint8_t below(std::uint8_t limit) { return limit == 0 ? 0 : take<std::uint8_t>() % limit; }
    bool chance(std::uint8_t in) { return below(in) == 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// A built array and the buffers it points into, each allocated separately
// and exactly sized, so that ASan sees a read one byte past any of them.
struct built {
    std::vector<std::vector<std::uint8_t>> storage;
    std::vector<const void*> pointers;
    ArrowArray array{};

    const void* add(std::vector<std::uint8_t> bytes, bool present = true) {
        storage.push_back(std::move(bytes));
        // An empty vector's data() may be NULL or shared: a buffer of one
        // hidden byte stands in, never read by a correct scan.
        if (!present) return nullptr;
        if (storage.back().empty()) storage.back().reserve(1);
        return storage.back().data();
    }
};

// Texts come from a small alphabet and copies of the identifiers, so that
// valid rows are common; half of them an identifier alone in one of the
// forms a column kernel packs a row by, a byte of it at times changed, so
// that groups of such rows are common too.
std::vector<std::uint8_t> text(input& in) {
    static constexpr std::string_view forms[] = {"123.456.789-09",     "12345678909",    "CPF: 123.456.789-09",
                                                 "12.ABC.345/01DE-35", "12ABC34501DE35", " 12.abc.345/01de-35"};
    if (in.chance(2)) {
        std::string s(forms[in.below(std::size(forms))]);
        if (in.chance(3)) s[in.below(static_cast<std::uint8_t>(s.size()))] = static_cast<char>(in.take<std::uint8_t>());
        return {s.begin(), s.end()};
    }
    static constexpr std::string_view pieces[] = {"0", "9", "A", "z", ".", "-", "/", " ", "\xc3\xa9", std::string_view("\0", 1),
                                                  "123.456.789-09", "12.ABC.345/01DE-35", "12345678909"};
    std::string s;
    for (std::uint8_t n = in.below(6); n > 0; --n) s += pieces[in.below(std::size(pieces))];
    return {s.begin(), s.end()};
}

template <class T>
void append(std::vector<std::uint8_t>& bytes, T value) {
    const auto at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

template <class T>
T read(const void* buffer, std::int64_t index) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(buffer) + index * static_cast<std::int64_t>(sizeof(T)),
                sizeof(T));
    return value;
}

struct rows {
    std::int64_t length = 0;
    std::int64_t offset = 0;
};

// Length and offset, mostly small, at times past the 64 rows of a range,
// at times absurd.
rows extent(input& in) {
    rows r{in.below(40), in.below(9)};
    if (in.chance(4)) r.length += 64 + in.below(80);
    if (in.chance(40)) r.length = in.take<std::int64_t>();
    if (in.chance(40)) r.offset = in.take<std::int64_t>();
    return r;
}

// How many slots an array of that extent spans, if its buffers can be made.
std::optional<std::int64_t> slots(rows r) {
    if (r.length < 0 || r.offset < 0 || r.length > 200 || r.offset > 64) return std::nullopt;
    return r.length + r.offset;
}

void add_validity(input& in, built& b, std::int64_t n) {
    if (in.chance(2)) {
        b.pointers.push_back(nullptr);
        b.array.null_count = in.chance(8) ? 1 : 0;
        return;
    }
    std::vector<std::uint8_t> bits((n + 7) / 8);
    for (auto& byte : bits) byte = in.take<std::uint8_t>() | (in.chance(2) ? 0xF0 : 0);
    b.pointers.push_back(b.add(std::move(bits)));
    const std::uint8_t kind = in.below(3);
    b.array.null_count = kind == 0 ? -1 : kind == 1 ? 0 : 1;
}

template <class Offset>
void add_offsets(input& in, built& b, std::int64_t n) {
    std::vector<std::uint8_t> offsets, data;
    Offset at = in.chance(4) ? static_cast<Offset>(in.below(8)) : 0;
    const Offset start = at;
    data.resize(static_cast<std::size_t>(start));
    append(offsets, at);
    for (std::int64_t i = 0; i < n; ++i) {
        auto t = text(in);
        data.insert(data.end(), t.begin(), t.end());
        at = static_cast<Offset>(at + static_cast<Offset>(t.size()));
        if (in.chance(30)) at = static_cast<Offset>(at - static_cast<Offset>(in.below(20)));
        append(offsets, at);
    }
    if (in.chance(30)) {
        const auto negative = static_cast<Offset>(-1 - in.below(3));
        std::memcpy(offsets.data(), &negative, sizeof(Offset));
    }
    // An offset but the last (the data's size, which is allocated) at the
    // ends of its type, or before the data: a difference of two overflows,
    // and a range that starts past it would read before the data.
    if (n > 0 && in.chance(8)) {
        constexpr Offset lowest = std::numeric_limits<Offset>::min(), highest = std::numeric_limits<Offset>::max();
        const Offset extremes[] = {lowest, static_cast<Offset>(lowest + 1), highest, static_cast<Offset>(highest - 1),
                                   -500, static_cast<Offset>(-1 - in.below(20))};
        const Offset extreme = extremes[in.below(std::size(extremes))];
        // Often where a range from row 64 starts or reads.
        const std::int64_t place = n > 64 && in.chance(2) ? 64 + in.below(static_cast<std::uint8_t>(n - 64))
                                                          : in.below(static_cast<std::uint8_t>(n));
        std::memcpy(offsets.data() + sizeof(Offset) * place, &extreme, sizeof(Offset));
    }
    // The data buffer ends where the last offset says (never past what was
    // written): anything past it is outside the allocation.
    const Offset last = read<Offset>(offsets.data(), n);
    data.resize(last < 0 ? 0 : static_cast<std::size_t>(last));
    b.pointers.push_back(in.chance(40) ? nullptr : b.add(std::move(offsets)));
    b.pointers.push_back(b.add(std::move(data), !(in.chance(8))));
}

void add_views(input& in, built& b, std::int64_t n) {
    std::vector<std::uint8_t> views;
    std::vector<std::vector<std::uint8_t>> variadic(in.below(3));
    for (std::int64_t i = 0; i < n; ++i) {
        auto t = text(in);
        const auto length = static_cast<std::int32_t>(t.size());
        std::uint8_t view[16] = {};
        std::memcpy(view, &length, 4);
        if (length <= 12 || variadic.empty()) {
            std::copy_n(t.begin(), std::min<std::size_t>(t.size(), 12), view + 4);
        } else {
            const auto buffer = static_cast<std::int32_t>(in.below(static_cast<std::uint8_t>(variadic.size())));
            const auto offset = static_cast<std::int32_t>(variadic[buffer].size());
            variadic[buffer].insert(variadic[buffer].end(), t.begin(), t.end());
            std::copy_n(t.begin(), 4, view + 4);
            std::memcpy(view + 8, &buffer, 4);
            std::memcpy(view + 12, &offset, 4);
        }
        if (in.chance(20)) {
            const auto garbage = in.take<std::int32_t>();
            std::memcpy(view + 4 * in.below(4), &garbage, 4);
        }
        views.insert(views.end(), view, view + 16);
    }
    b.pointers.push_back(in.chance(40) ? nullptr : b.add(std::move(views)));
    std::vector<std::uint8_t> sizes;
    for (auto& v : variadic) {
        std::int64_t size = static_cast<std::int64_t>(v.size());
        // A declared size may fall short of the buffer, never exceed it:
        // the interface vouches for the sizes it declares.
        if (in.chance(20)) size -= in.below(8);
        append(sizes, size);
        b.pointers.push_back(b.add(std::move(v), !in.chance(40)));
    }
    b.pointers.push_back(variadic.empty() && in.chance(2) ? nullptr : b.add(std::move(sizes)));
}

// An array of strings, or nothing when its extent cannot be allocated
// (its scan is then not run: the interface promises buffers to match).
std::optional<built> strings(input& in, string_layout layout) {
    built b;
    const rows r = extent(in);
    b.array.length = r.length;
    b.array.offset = r.offset;
    const auto n = slots(r);
    if (!n) {
        // Refused before any buffer is read, so none need exist.
        if (r.length >= 0 && r.offset >= 0) return std::nullopt;
        b.pointers = {nullptr, nullptr, nullptr};
    } else {
        add_validity(in, b, *n);
        if (layout == string_layout::utf8) add_offsets<std::int32_t>(in, b, *n);
        if (layout == string_layout::large_utf8) add_offsets<std::int64_t>(in, b, *n);
        if (layout == string_layout::view) add_views(in, b, *n);
    }
    // A wrong count is one too small for any layout: a larger one, or a
    // view array's smaller one, would point the reader at buffers that are
    // not there, which no check can see.
    b.array.n_buffers = in.chance(30) ? in.below(3) : static_cast<std::int64_t>(b.pointers.size());
    b.array.buffers = b.pointers.data();
    return b;
}

// The plain reader: each row's text by the layout's rules, bounds-checked
// against the exact buffer sizes. Nothing when the array is malformed.
struct read_rows {
    std::vector<std::optional<std::string_view>> texts;  // nullopt: a missing row
};

bool present(const ArrowArray& a, std::int64_t i) {
    return !arrow::may_have_nulls(a) || arrow::get_bit(static_cast<const std::uint8_t*>(a.buffers[0]), a.offset + i);
}

// Rows outside `range` are not read; the first and last offsets bound the
// data whatever the range.
std::optional<read_rows> reference_read(const built& b, string_layout layout, arrow::row_range range) {
    const ArrowArray& a = b.array;
    if (a.length < 0 || a.offset < 0 || a.offset > INT64_MAX - 1 - a.length) return std::nullopt;
    read_rows out;
    if (layout != string_layout::view) {
        if (a.n_buffers != 3) return std::nullopt;
        if (a.length == 0) return out;
        if (a.buffers[1] == nullptr) return std::nullopt;
        const bool large = layout == string_layout::large_utf8;
        auto offset_at = [&](std::int64_t i) {
            return large ? read<std::int64_t>(a.buffers[1], a.offset + i)
                         : std::int64_t{read<std::int32_t>(a.buffers[1], a.offset + i)};
        };
        const std::int64_t first = offset_at(0);
        const std::int64_t last = offset_at(a.length);
        if (first < 0) return std::nullopt;
        if (a.buffers[2] == nullptr && last != first) return std::nullopt;
        // Whatever rows are read, the data must fit in the address space
        // (2^57 bytes) up to the larger of the first and last offsets.
        if (a.buffers[2] != nullptr) {
            constexpr std::uint64_t limit = std::uint64_t{1} << 57;
            const auto start = reinterpret_cast<std::uintptr_t>(a.buffers[2]);
            if (start > limit || static_cast<std::uint64_t>(std::max(first, last)) > limit - start) return std::nullopt;
        }
        for (std::int64_t i = range.begin; i < range.end; ++i) {
            const std::int64_t begin = offset_at(i), end = offset_at(i + 1);
            if (begin < first || end < begin || end > last) return std::nullopt;
            if (!present(a, i)) {
                out.texts.emplace_back();
                continue;
            }
            if (a.buffers[2] == nullptr)
                out.texts.emplace_back(std::string_view());
            else
                out.texts.emplace_back(std::string_view(static_cast<const char*>(a.buffers[2]) + begin,
                                                        static_cast<std::size_t>(end - begin)));
        }
        return out;
    }
    if (a.n_buffers < 3) return std::nullopt;
    const std::int64_t count = a.n_buffers - 3;
    const void* sizes = a.buffers[a.n_buffers - 1];
    if (count > 0 && sizes == nullptr) return std::nullopt;
    for (std::int64_t k = 0; k < count; ++k)
        if (a.buffers[2 + k] == nullptr && read<std::int64_t>(sizes, k) != 0) return std::nullopt;
    if (a.length == 0) return out;
    if (a.buffers[1] == nullptr) return std::nullopt;
    for (std::int64_t i = range.begin; i < range.end; ++i) {
        if (!present(a, i)) {
            out.texts.emplace_back();
            continue;
        }
        const auto* view = static_cast<const std::uint8_t*>(a.buffers[1]) + 16 * (a.offset + i);
        const auto length = read<std::int32_t>(view, 0);
        if (length < 0) return std::nullopt;
        if (length <= 12) {
            out.texts.emplace_back(std::string_view(reinterpret_cast<const char*>(view) + 4, length));
            continue;
        }
        const auto buffer = read<std::int32_t>(view, 2);
        const auto offset = read<std::int32_t>(view, 3);
        if (buffer < 0 || buffer >= count) return std::nullopt;
        if (offset < 0 || std::int64_t{offset} + length > read<std::int64_t>(sizes, buffer)) return std::nullopt;
        out.texts.emplace_back(std::string_view(static_cast<const char*>(a.buffers[2 + buffer]) + offset, length));
    }
    return out;
}

struct answer_buffers {
    std::vector<std::uint8_t> values, validity, reasons;
    arrow::answers sink;
    answer_buffers(std::int64_t length, bool with_validity, bool with_reasons)
        : values(arrow::bitmap_bytes(length)),
          validity(with_validity ? arrow::bitmap_bytes(length) : 0),
          reasons(with_reasons ? static_cast<std::size_t>(length) : 0) {
        sink = {values.data(), with_validity ? validity.data() : nullptr, 0, with_reasons ? reasons.data() : nullptr};
    }
    // The reason of row i as its label, 0 (valid) where none is written.
    std::uint8_t label_at(std::int64_t i) const { return reasons.empty() ? 0 : reasons[static_cast<std::size_t>(i)]; }
    std::optional<bool> at(std::int64_t i) const {
        if (sink.validity != nullptr && !arrow::get_bit(sink.validity, i)) {
            expect(!arrow::get_bit(sink.values, i));
            return std::nullopt;
        }
        return arrow::get_bit(sink.values, i);
    }
};

using scan_for_level = arrow::scan_function (*)(level) noexcept;

// Every row, for an array whose extent may be a lie: none when its length is.
arrow::row_range all_rows(const ArrowArray& array) { return {0, array.length > 0 ? array.length : 0}; }

// Every row, or in an array past 64 rows often those from a later multiple
// of 64; at times up to an earlier end; at times a range that is not the
// array's, which the scan refuses.
arrow::row_range some_rows(input& in, const ArrowArray& array) {
    arrow::row_range range = all_rows(array);
    if (range.end >= 64 && in.chance(2)) range.begin = 64 * (1 + in.below(static_cast<std::uint8_t>(range.end / 64)));
    if (in.chance(3) && range.begin < range.end)
        range.end = range.begin + in.below(static_cast<std::uint8_t>(range.end - range.begin + 1));
    if (in.chance(20)) {
        switch (in.below(4)) {
            case 0: range.begin += 1 + in.below(63); break;
            case 1: range.end += 1 + in.below(3); break;
            case 2: range.begin = -64; break;
            default: range = {range.end + 64 - range.end % 64, range.end}; break;
        }
    }
    return range;
}

bool is_one_of(const ArrowArray& array, arrow::row_range range) {
    return range.begin >= 0 && range.begin % 64 == 0 && range.begin <= range.end && range.end <= array.length;
}

// Every level's scan of `range` agrees with the reference reader and the
// filter, answers and (`with_reasons`) reasons, and writes nothing outside
// the range.
template <class Id>
void check_strings(const built& b, string_layout layout, scan_for_level scan_for, arrow::row_range range,
                   const std::optional<read_rows>& expected, bool with_reasons) {
    for (const level l : levels) {
        if (!runs(l)) continue;
        // Sized for the rows a malformed array may still write before it is
        // refused: any length it has passed the extent check with.
        answer_buffers out(b.array.length >= 0 && b.array.length <= 200 ? b.array.length : 0,
                           arrow::may_have_nulls(b.array), with_reasons);
        const auto verdict = scan_for(l)(layout, b.array, range, out.sink);
        if (!expected) {
            expect(verdict.what != arrow::problem::none);
            continue;
        }
        expect(verdict.what == arrow::problem::none);
        std::int64_t nulls = 0;
        for (std::int64_t i = 0; i < b.array.length; ++i) {
            if (i < range.begin || i >= range.end) {
                expect(out.at(i) == std::optional<bool>(false) || out.at(i) == std::nullopt);
                expect(!arrow::get_bit(out.sink.values, i));
                expect(out.label_at(i) == 0);
                continue;
            }
            const auto& t = expected->texts[i - range.begin];
            expect(out.at(i) == (t ? std::optional<bool>(is_valid_filtered<Id, baseline_blocks>(*t)) : std::nullopt));
            if (with_reasons)
                expect(out.label_at(i) == (t ? label_of<Id>(explain_filtered<Id, baseline_blocks>(*t)) : 0));
            nulls += !t;
        }
        expect(out.sink.null_count == nulls);
    }
}

}  // namespace

// The input up to its first NUL, as a producer's text, shown as the plain
// rule says: a character is a run of one to four bytes that decodes to one
// code point, kept unless it is an ASCII control; any other byte escaped;
// at most the limit's worth of bytes of the text, then the mark.
void check_foreign_text(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::strlen(text.c_str()));
    std::string want;
    std::size_t taken = 0;
    while (taken < text.size()) {
        std::size_t length = 0;
        for (std::size_t n = 1; n <= 4 && length == 0 && taken + n <= text.size(); ++n) {
            const auto decoded = reference::decode_utf8(std::string_view(text).substr(taken, n));
            if (decoded && decoded->size() == 1) length = n;
        }
        const std::size_t step = length == 0 ? 1 : length;
        if (taken + step > arrow::foreign_text::limit) break;
        const auto byte = static_cast<unsigned char>(text[taken]);
        if (length == 0 || byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            want += escaped;
        } else {
            want += text.substr(taken, length);
        }
        taken += step;
    }
    if (taken < text.size()) want += "\u2026";
    const arrow::foreign_text foreign(text.c_str());
    const std::string_view shown = foreign;
    expect(shown == want);
    expect(reference::decode_utf8(shown).has_value());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_foreign_text(data, size);
    input in(data, size);
    const auto layout = static_cast<string_layout>(in.below(3));
    auto b = strings(in, layout);
    if (!b) return 0;
    const arrow::row_range range = some_rows(in, b->array);
    auto expected = is_one_of(b->array, range) ? reference_read(*b, layout, range) : std::nullopt;
    const bool with_reasons = in.chance(2);
#define DAKVOLM_SCANNED(id) \
    check_strings<id##_id>(*b, layout, arrow::scan_for<id##_id>, range, expected, with_reasons);
    DAKVOLM_IDENTIFIERS(DAKVOLM_SCANNED)
#undef DAKVOLM_SCANNED

    // The same strings as a dictionary: indices into them, in range or not.
    if (range.begin != 0 || range.end != b->array.length) expected = reference_read(*b, layout, all_rows(b->array));
    if (!expected || b->array.length > 64) return 0;
    const std::int64_t entries = b->array.length;
    answer_buffers dictionary(entries, arrow::may_have_nulls(b->array), with_reasons);
    expect(arrow::scan_for<cpf_id>(level::scalar)(layout, b->array, all_rows(b->array), dictionary.sink).what ==
           arrow::problem::none);
    built indices;
    const rows r = extent(in);
    indices.array.length = r.length;
    indices.array.offset = r.offset;
    const auto n = slots(r);
    if (!n) return 0;
    add_validity(in, indices, *n);
    std::vector<std::uint8_t> values;
    for (std::int64_t i = 0; i < *n; ++i)
        append(values, static_cast<std::int16_t>(in.chance(20) ? in.take<std::int16_t>()
                                                               : in.below(static_cast<std::uint8_t>(entries + 1))));
    indices.pointers.push_back(in.chance(40) ? nullptr : indices.add(std::move(values)));
    indices.array.n_buffers = in.chance(30) ? 1 : 2;
    indices.array.buffers = indices.pointers.data();

    std::optional<std::vector<std::optional<bool>>> want(std::in_place);
    if (indices.array.n_buffers != 2 || (indices.array.length > 0 && indices.pointers[1] == nullptr)) want.reset();
    for (std::int64_t i = 0; want && i < indices.array.length; ++i) {
        if (!present(indices.array, i)) {
            want->emplace_back();
            continue;
        }
        const auto at = read<std::int16_t>(indices.pointers[1], indices.array.offset + i);
        if (at < 0 || at >= entries) {
            want.reset();
            break;
        }
        want->push_back(dictionary.at(at));
    }
    answer_buffers out(indices.array.length, true, with_reasons);
    const auto verdict = arrow::map_dictionary(arrow::index_type::int16, indices.array, all_rows(indices.array),
                                               dictionary.sink, entries, out.sink);
    expect((verdict.what == arrow::problem::none) == want.has_value());
    if (!want) return 0;
    for (std::int64_t i = 0; i < indices.array.length; ++i) {
        expect(out.at(i) == (*want)[i]);
        // A present row's reason is its entry's; a missing row's stays 0.
        const std::uint8_t entry =
            (*want)[i] ? dictionary.label_at(read<std::int16_t>(indices.pointers[1], indices.array.offset + i)) : 0;
        expect(out.label_at(i) == entry);
    }
    return 0;
}
