// Reads the format strings of the string columns.
#include "column_type.hpp"

#include <string_view>

namespace dakvolm::arrow {

namespace {

// The whole format must match, so a longer string that merely starts with "u" gives nullopt. Null
// is tested first because a string_view cannot be built from a null pointer.
std::optional<string_layout> read_strings(const char* format) noexcept {
    if (format == nullptr) return std::nullopt;
    const std::string_view f(format);
    if (f == "u") return string_layout::utf8;
    if (f == "U") return string_layout::large_utf8;
    if (f == "vu") return string_layout::view;
    return std::nullopt;
}

// Case carries the sign: "c" is int8 and "C" is uint8, so the comparison must stay case-sensitive.
std::optional<index_type> read_index(const char* format) noexcept {
    if (format == nullptr) return std::nullopt;
    const std::string_view f(format);
    if (f == "c") return index_type::int8;
    if (f == "C") return index_type::uint8;
    if (f == "s") return index_type::int16;
    if (f == "S") return index_type::uint16;
    if (f == "i") return index_type::int32;
    if (f == "I") return index_type::uint32;
    if (f == "l") return index_type::int64;
    if (f == "L") return index_type::uint64;
    return std::nullopt;
}

}  // namespace

// With a dictionary, the column's own format names the indices and the dictionary's format the
// strings: "i" over a dictionary of "u" gives utf8 with int32 indices. Without one, the index
// stays nullopt.
std::optional<column_type> read_column_type(const ArrowSchema& schema) noexcept {
    if (schema.n_children != 0) return std::nullopt;
    if (schema.dictionary == nullptr) {
        const auto strings = read_strings(schema.format);
        if (!strings) return std::nullopt;
        return column_type{*strings, std::nullopt};
    }
    const ArrowSchema& dictionary = *schema.dictionary;
    const auto index = read_index(schema.format);
    // A dictionary that is itself dictionary-encoded or has children is refused before its format
    // is read.
    const auto strings = dictionary.dictionary == nullptr && dictionary.n_children == 0
                             ? read_strings(dictionary.format)
                             : std::nullopt;
    if (!index || !strings) return std::nullopt;
    return column_type{*strings, index};
}

}  // namespace dakvolm::arrow
