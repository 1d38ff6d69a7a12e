// Every text dakvolm_columns shows a caller: what a column may be, and what
// is wrong with one.
#pragma once

#include <Python.h>

#include <cstdint>
#include <string_view>

#include "arrow/abi.hpp"
#include "arrow/scan.hpp"
#include "interpreter/messages.hpp"

namespace dakvolm::columns {

message_text not_a_column_message(PyObject* object);
// The type `schema` describes, in words, with what to do where that helps.
message_text not_strings_message(const ArrowSchema& schema);
message_text released_schema_message();
message_text element_type_message(Py_ssize_t index, PyObject* element);
message_text element_note(Py_ssize_t index);
message_text capsule_tuple_message(PyObject* result);
message_text not_a_capsule_message(std::string_view method, PyObject* object);
message_text capsule_name_message(std::string_view method, const char* name, std::string_view expected);
message_text released_capsule_message(std::string_view name);
// `dictionary`: the fault is in the dictionary of chunk `chunk`.
message_text malformed_array_message(arrow::verdict verdict, std::int64_t chunk, bool dictionary);
message_text stream_failure_message(int code, const char* last_error);
message_text answers_allocation_message(std::int64_t rows);

}  // namespace dakvolm::columns
