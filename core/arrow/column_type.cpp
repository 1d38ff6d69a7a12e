// Reads the format strings of the string columns.
#include "column_type.hpp"

#include <string_view>

namespace dakvolm::arrow {

namespace {

// Interprets the format strings of an ArrowSchema in two separate ways: strictly, to decide
// whether a column can be read as strings, and loosely, to name its type in a message.
// read_column_type takes the strict path through read_strings and read_index, which match whole
// formats and give nullopt for anything else. name_type takes the loose path, looking up a prefix
// in the formats table. is_null_type and is_table_of_one recognise two shapes that
// read_column_type refuses, so they have to be asked separately. The schema is only read here,
// never released or changed.
std::optional<string_layout> read_strings(const char* format) noexcept {
    if (format == nullptr) return std::nullopt;
    const std::string_view f(format);
    if (f == "u") return string_layout::utf8;
    if (f == "U") return string_layout::large_utf8;
    if (f == "vu") return string_layout::view;
    return std::nullopt;
}

// Covers Arrow's eight integer types, lower case for signed and upper case for unsigned. In a
// dictionary-encoded column this is the format of the outer schema.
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

// The texts are literals, so a type_name copied out of the table does not depend on the schema
// that was looked up.
struct named_format {
    std::string_view format;  // the whole format, or its prefix up to a ':'
    type_name type;
};

constexpr type_kind number = type_kind::number;

// The formats of the C data interface: a type with parameters is named by
// the prefix before them ("tsu:UTC", "d:10,2", "+w:4").
constexpr named_format formats[] = {
    {"n", {"null"}},
    {"b", {"bool"}},
    {"c", {"int8", number}},
    {"C", {"uint8", number}},
    {"s", {"int16", number}},
    {"S", {"uint16", number}},
    {"i", {"int32", number}},
    {"I", {"uint32", number}},
    {"l", {"int64", number}},
    {"L", {"uint64", number}},
    {"e", {"float16", number}},
    {"f", {"float32", number}},
    {"g", {"float64", number}},
    {"z", {"binary"}},
    {"Z", {"large_binary"}},
    {"vz", {"binary_view"}},
    {"u", {"utf8"}},
    {"U", {"large_utf8"}},
    {"vu", {"utf8_view"}},
    {"w", {"fixed_size_binary"}},
    {"d", {"decimal", number}},
    {"tdD", {"date32"}},
    {"tdm", {"date64"}},
    {"tts", {"time32"}},
    {"ttm", {"time32"}},
    {"ttu", {"time64"}},
    {"ttn", {"time64"}},
    {"tss", {"timestamp"}},
    {"tsm", {"timestamp"}},
    {"tsu", {"timestamp"}},
    {"tsn", {"timestamp"}},
    {"tDs", {"duration"}},
    {"tDm", {"duration"}},
    {"tDu", {"duration"}},
    {"tDn", {"duration"}},
    {"tiM", {"interval"}},
    {"tiD", {"interval"}},
    {"tin", {"interval"}},
    {"+l", {"list"}},
    {"+L", {"large_list"}},
    {"+vl", {"list_view"}},
    {"+vL", {"large_list_view"}},
    {"+w", {"fixed_size_list"}},
    {"+s", {"struct", type_kind::record}},
    {"+m", {"map"}},
    {"+ud", {"dense_union"}},
    {"+us", {"sparse_union"}},
    {"+r", {"run_end_encoded"}},
};

}  // namespace

bool is_null_type(const ArrowSchema& schema) noexcept {
    return schema.format != nullptr && std::string_view(schema.format) == "n" && schema.dictionary == nullptr;
}

// True only when children[0] may be dereferenced, which is why the count and both pointers are
// tested, in that order. The child's own type is not examined: it need not be strings.
bool is_table_of_one(const ArrowSchema& schema) noexcept {
    return schema.format != nullptr && std::string_view(schema.format) == "+s" && schema.dictionary == nullptr &&
           schema.n_children == 1 && schema.children != nullptr && schema.children[0] != nullptr;
}

type_name name_type(const char* format) noexcept {
    if (format == nullptr) return {};
    // No format is longer than its prefix and parameters: read no further
    // than the longest prefix and the ':' after it.
    std::size_t size = 0;
    while (size < 5 && format[size] != '\0') ++size;
    const std::string_view read(format, size);
    // Without a ':' find gives npos and substr keeps all that was read. "tsu:UTC" is read as
    // "tsu:U" and looked up as "tsu", giving timestamp. A longer format cut to five characters
    // cannot match by accident, since the listed prefixes have at most three.
    const std::string_view f = read.substr(0, read.find(':'));
    for (const auto& known : formats)
        if (known.format == f) return known.type;
    // An empty name tells the caller that the format is unknown; an empty format string ends here
    // too.
    return {};
}

std::optional<column_type> read_column_type(const ArrowSchema& schema) noexcept {
    // String layouts have no children, so a nested type is refused before its format is read.
    if (schema.n_children != 0) return std::nullopt;
    if (schema.dictionary == nullptr) {
        const auto strings = read_strings(schema.format);
        if (!strings) return std::nullopt;
        // No index type means that the rows hold the strings themselves: "u" gives utf8 and
        // nullopt.
        return column_type{*strings, std::nullopt};
    }
    const ArrowSchema& dictionary = *schema.dictionary;
    const auto index = read_index(schema.format);
    // The dictionary must hold plain strings: one that is itself dictionary-encoded or has
    // children is refused, so there is a single step from index to string.
    const auto strings = dictionary.dictionary == nullptr && dictionary.n_children == 0
                             ? read_strings(dictionary.format)
                             : std::nullopt;
    // Both halves must be known. Format "i" with a dictionary of "U" gives large_utf8 with int32
    // indices, while "u" with a dictionary is refused because "u" is no integer type.
    if (!index || !strings) return std::nullopt;
    return column_type{*strings, index};
}

}  // namespace dakvolm::arrow
