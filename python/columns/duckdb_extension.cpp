// Finds the extension file by this module's own file, and hands it to the
// connection's load_extension, as DuckDB's LOAD would take it.
#include "duckdb_extension.hpp"

#include <sys/stat.h>

#include "extension_digest.hpp"
#include "interpreter/binding.hpp"
#include "interpreter/guard.hpp"
#include "messages.hpp"

namespace dakvolm::columns {

namespace {

outcome<owned> call_method(PyObject* object, const char* name, PyObject* argument) {
    owned result(PyObject_CallMethod(object, name, "O", argument));
    if (!result) return fetch_pending_exception();
    return result;
}

// <folder of module's file>/dakvolm.duckdb_extension, or why there is none.
outcome<owned> extension_path(PyObject* module) {
    const owned file(PyModule_GetFilenameObject(module));
    if (!file) return fetch_pending_exception();
    const owned path_module(PyImport_ImportModule("os.path"));
    if (!path_module) return fetch_pending_exception();
    auto folder = call_method(path_module.get(), "dirname", file.get());
    if (!folder.has_value()) return folder;
    owned path(PyObject_CallMethod(path_module.get(), "join", "Os", folder.value().get(), "dakvolm.duckdb_extension"));
    if (!path) return fetch_pending_exception();
    // Anything there, a folder or a broken link too, is the extension's to
    // check; only nothing at all means none was built.
    auto exists = call_method(path_module.get(), "lexists", path.get());
    if (!exists.has_value()) return exists;
    if (exists.value().get() != Py_True)
        return error_value::pending(PyExc_FileNotFoundError, no_duckdb_extension_message(path.get()));
    return path;
}

// The SHA-256 of the file at `path`, in hexadecimal, read as Python reads
// code (io.open_code, which audit hooks see).
outcome<owned> file_digest(PyObject* path) {
    const owned io(PyImport_ImportModule("io"));
    if (!io) return fetch_pending_exception();
    const owned hashlib(PyImport_ImportModule("hashlib"));
    if (!hashlib) return fetch_pending_exception();
    auto file = call_method(io.get(), "open_code", path);
    if (!file.has_value()) return file;
    owned digest(PyObject_CallMethod(hashlib.get(), "file_digest", "Os", file.value().get(), "sha256"));
    // Closed whatever the digest gave; its own error comes first.
    const owned closed(PyObject_CallMethod(file.value().get(), "close", nullptr));
    if (!digest || !closed) return fetch_pending_exception();
    owned hex(PyObject_CallMethod(digest.get(), "hexdigest", nullptr));
    if (!hex) return fetch_pending_exception();
    return hex;
}

// What `path` leads to, as one word of a message: a regular file is none.
const char* other_than_file(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    return "no file";
}

// The file at `path` as it was built: DuckDB checks nothing in an unsigned
// extension before running its code, and a damaged one can crash the process.
// Its kind and size first, which cost nothing, then its digest.
outcome<bool> check_built_file(PyObject* path) {
    const owned encoded(PyUnicode_EncodeFSDefault(path));
    if (!encoded) return fetch_pending_exception();
    struct stat found {};
    if (::stat(PyBytes_AS_STRING(encoded.get()), &found) != 0) {
        PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path);
        return fetch_pending_exception();
    }
    if (const char* what = other_than_file(found.st_mode))
        return error_value::pending(PyExc_OSError, duckdb_extension_not_a_file_message(path, what));
    if (static_cast<long long>(found.st_size) != duckdb_extension_size)
        return error_value::pending(PyExc_OSError, damaged_duckdb_extension_message(path));
    auto digest = file_digest(path);
    if (!digest.has_value()) return std::move(digest).error();
    if (PyUnicode_CompareWithASCIIString(digest.value().get(), duckdb_extension_sha256) == 0) return true;
    return error_value::pending(PyExc_OSError, damaged_duckdb_extension_message(path));
}

}  // namespace

outcome<PyObject*> load_duckdb_extension(PyObject* module, PyObject* connection) {
    auto path = extension_path(module);
    if (!path.has_value()) return std::move(path).error();
    if (auto built = check_built_file(path.value().get()); !built.has_value()) return std::move(built).error();
    owned loaded(PyObject_CallMethod(connection, "load_extension", "O", path.value().get()));
    if (loaded) return Py_NewRef(Py_None);
    // DuckDB names the setting in its own message; ours says how to set it.
    owned exception(PyErr_GetRaisedException());
    const owned text(PyObject_Str(exception.get()));
    if (text && PyUnicode_Check(text.get())) {
        const owned setting(require_object(PyUnicode_FromString("allow_unsigned_extensions")));
        if (PyUnicode_Contains(text.get(), setting.get()) == 1)
            return add_note(error_value::exception(std::move(exception)), unsigned_extensions_note());
    }
    PyErr_Clear();
    return error_value::exception(std::move(exception));
}

}  // namespace dakvolm::columns
