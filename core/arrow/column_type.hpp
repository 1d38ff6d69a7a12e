// What a schema says a column holds, among the string columns we read.
#pragma once

#include <optional>
#include <string_view>

#include "abi.hpp"

namespace dakvolm::arrow {

// How the strings are laid out: utf8 ("u", int32 offsets), large_utf8 ("U",
// int64 offsets), utf8_view ("vu", 16-byte views).
enum class string_layout { utf8, large_utf8, view };

// The integer type of a dictionary's indices.
enum class index_type { int8, uint8, int16, uint16, int32, uint32, int64, uint64 };

struct column_type {
    string_layout strings;
    // Set for dictionary-encoded strings: the column holds indices into a
    // dictionary of `strings`.
    std::optional<index_type> index;
};

// The column type `schema` describes, or nothing when it is not one of
// strings (binary, numbers, nested types, a dictionary of anything else).
// Metadata, and so extension types, are looked through to the storage type.
std::optional<column_type> read_column_type(const ArrowSchema& schema) noexcept;

// Whether `schema` is a struct of one field: what a table, a data frame or
// a query of one column exports whole.
bool is_table_of_one(const ArrowSchema& schema) noexcept;

// Whether `schema` is Arrow's null type: a column whose every row is
// missing, with no buffers to read.
bool is_null_type(const ArrowSchema& schema) noexcept;

// What a type's values are, for the advice a message gives about them.
enum class type_kind {
    other,
    number,  // any leading zeros a text had are gone from these values
    record,  // struct: what a table or a data frame exported whole is
};

struct type_name {
    // Arrow's name for the type ("float64", "timestamp", "struct"), without
    // its parameters; empty where the format names no type.
    std::string_view name;
    type_kind kind = type_kind::other;
};

// The type `format` (NULL or not) names.
type_name name_type(const char* format) noexcept;

}  // namespace dakvolm::arrow
