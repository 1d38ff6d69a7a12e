// The definition of the module dakvolm_columns: its functions, the column
// types and the reasons' texts in its state, its execution step and its
// init function.
#include <Python.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "answer_columns.hpp"
#include "arrow_column.hpp"
#include "arguments.hpp"
#include "checks/cleaners.hpp"
#include "checks/generate.hpp"
#include "checks/operations.hpp"
#include "containers.hpp"
#include "duckdb_extension.hpp"
#include "interpreter/binding.hpp"
#include "interpreter/guard.hpp"
#include "interpreter/module_setup.hpp"
#include "library.hpp"
#include "messages.hpp"
#include "numpy_array.hpp"
#include "sequences.hpp"

namespace dakvolm::columns {

namespace {

// The length of the arrays in module_state that index_of indexes: it must exceed the largest value
// of answer_type, and module_exec lists this many types.
constexpr std::size_t answer_types = 5;

// The identifiers of the table, and the index of each in their order.
#define DAKVOLM_COUNTED(id) +1
// Each identifier of the table adds "+1" to the leading 0, so a table of two gives 0 +1 +1, which
// is 2. A new entry enlarges module_state without a change here.
constexpr std::size_t identifier_count = 0 DAKVOLM_IDENTIFIERS(DAKVOLM_COUNTED);
#undef DAKVOLM_COUNTED

// Walks the table with a running index and keeps the one at which Id is found: the second entry
// gives 1. A type that the table lacks would give 0, the same as the first entry, so callers must
// pass an identifier of the table; labels_of sees to it by testing is_either first.
template <class Id>
constexpr std::size_t identifier_index() {
    std::size_t at = 0, i = 0;
#define DAKVOLM_INDEX(id)                            \
    if constexpr (std::is_same_v<Id, id##_id>) at = i; \
    ++i;
    DAKVOLM_IDENTIFIERS(DAKVOLM_INDEX)
#undef DAKVOLM_INDEX
    return at;
}

// Each answer type's column type and, for labels, their texts: a tuple of
// str in their order; and each identifier's own reasons' texts.
struct module_state {
    // Owned references, indexed by index_of. CPython zeroes the state, so an entry not yet filled
    // is null, which traversal and clearing skip.
    PyObject* column_types[answer_types];
    // Owned tuples; the entry stays null for a type that has no labels.
    PyObject* label_texts[answer_types];
    // Owned tuples, indexed by identifier_index. Their items are the very str objects of the whole
    // tuple of reasons, each with a reference of its own.
    PyObject* reason_labels[identifier_count];
};

// The state belongs to one module object, so functions reach it through the module they are called
// with, not through a global. CPython allocates it before it runs module_exec.
module_state& state_of(PyObject* module) noexcept { return *static_cast<module_state*>(PyModule_GetState(module)); }

constexpr std::size_t index_of(answer_type type) noexcept { return static_cast<std::size_t>(type); }

// The scans of Id's column with the best level's code, chosen once, at load:
// its check (and reasons), its findings, and each of its forms.
template <class Id>
const arrow::scan_function scan_of = arrow::scan_for<Id>(best_level());
// One pointer for each identifier, so a call does not choose the level again.
template <class Id>
const arrow::scan_function findings_scan_of = arrow::findings_scan_for<Id>(best_level());
// One for each pair of identifier and form; arrow_scan_of picks the form with form_of(Op).
template <class Id, form F>
const arrow::scan_function form_scan_of = arrow::form_scan_for<Id, F>(best_level());

inline constexpr signature_spec load_spec{"load_duckdb_extension", "connection"};

// What operation Op on Id answers each row with.
template <class Id, operation Op>
constexpr answer_type answer_type_of() {
    // The result indexes both column_types and label_texts, so it must agree with how module_exec
    // fills them. The CPF-or-CNPJ kind has a type of its own for explain because its labels also
    // name the kind, as "valid CPF" does. The operations not tested here, normalize, format and
    // mask, write text.
    if (Op == operation::check) return answer_type::boolean;
    if (Op == operation::explain) return is_either<Id> ? answer_type::either : answer_type::reason;
    if (Op == operation::findings) return answer_type::finding;
    return answer_type::text;
}

// The Arrow scan of Op on Id: an identifier's own scans, each compiled for
// the best level; for the CPF-or-CNPJ kind, a transform of each row.
template <class Id, operation Op>
column_scan arrow_scan_of(bool pad) {
    // Sets just what the operation uses: a width where it writes text, labels where it writes
    // labels.
    column_scan scan;
    scan.type = answer_type_of<Id, Op>();
    scan.pad_zeros = pad;
    if constexpr (writes_text(Op)) scan.width = text_width_of<Id, Op>;
    if constexpr (writes_label(Op)) scan.labels = label_texts_of<Id, Op>();
    // Check and explain share one scan function; scan.type tells which answers are wanted. The
    // last branch is left for the CPF-or-CNPJ kind's check, explain and text forms, where
    // text_function_of is applied to each row and carries the padding choice with it.
    if constexpr ((Op == operation::check || Op == operation::explain) && !is_either<Id>)
        scan.rows = scan_of<Id>;
    else if constexpr (Op == operation::findings)
        scan.rows = findings_scan_of<Id>;
    else if constexpr (writes_text(Op) && !is_either<Id>)
        scan.rows = form_scan_of<Id, form_of(Op)>;
    else
        scan.how = arrow::transform::of(text_function_of<Id, Op>(pad));
    return scan;
}

// Op on Id over a numpy array of text.
template <class Id, operation Op>
outcome<PyObject*> numpy_answers(PyObject* column, bool pad) {
    constexpr answer_type type = answer_type_of<Id, Op>();
    // A plain check of one identifier has its own numpy reader, used when no padding is asked for.
    // With pad_zeros=True, or for the CPF-or-CNPJ kind, the function goes on to the general route
    // that answers text by text.
    if constexpr (Op == operation::check && !is_either<Id>) {
        if (!pad) return validate_numpy<Id>(column);
    }
    const auto answer = text_function_of<Id, Op>(pad);
    if constexpr (Op == operation::check)
        return check_numpy(column, answer);
    else if constexpr (is_label(type))
        return label_numpy(column, answer, label_texts_of<Id, Op>());
    else
        return clean_numpy(column, answer);
}

// The texts of Op's labels on Id, as a tuple of str (borrowed).
template <class Id, operation Op>
PyObject* labels_of(const module_state& state) {
    // An identifier's explain uses the shorter tuple of the reasons its own check can give; other
    // labels use their type's full tuple. The reference belongs to the module state, so a caller
    // that keeps it must take its own. For an operation without labels the result is null.
    if constexpr (Op == operation::explain && !is_either<Id>)
        return state.reason_labels[identifier_index<Id>()];
    else
        return state.label_texts[index_of(answer_type_of<Id, Op>())];
}

// Op on Id over a sequence of str.
template <class Id, operation Op>
outcome<PyObject*> sequence_answers(PyObject* column, bool pad, const module_state& state) {
    // Same three-way choice as for numpy, but the labels are the ready str objects from the module
    // state instead of views of their texts.
    constexpr answer_type type = answer_type_of<Id, Op>();
    const auto answer = text_function_of<Id, Op>(pad);
    if constexpr (Op == operation::check)
        return validate_sequence(column, answer);
    else if constexpr (is_label(type))
        return label_sequence(column, answer, labels_of<Id, Op>(state));
    else
        return clean_sequence(column, answer);
}

// Each function: bind, then read the column as Arrow, as numpy or as a
// sequence, into the answers of operation Op on Id.
template <const signature_spec& spec, class Id, operation Op>
PyObject* answer_column(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    constexpr answer_type type = answer_type_of<Id, Op>();
    // Errors travel inside the lambda as values of outcome. The null after it is what CPython
    // expects from a method that has set an exception.
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            // pads(Op) tells the binder whether this operation takes the pad_zeros keyword.
            auto bound = bind_column(spec, pads(Op), args, nargs, kwnames);
            if (!bound.has_value()) return std::move(bound).error();
            PyObject* column = bound.value().column;
            const bool pad = bound.value().pad_zeros;
            const module_state& state = state_of(module);
            // Arrow is asked first, so a container that exports Arrow and would also pass as a
            // sequence is read through Arrow. Looking for the exports can itself fail, which is
            // not the same as finding none: the first returns the error, the second goes on to
            // numpy.
            auto exports = arrow_exports_of(column);
            if (!exports.has_value()) return std::move(exports).error();
            if (exports.value().any()) {
                // Where the column comes from, looked up once: it decides how a refusal is worded
                // and which kind of container the answers go back in.
                const origin from = origin_of(column);
                auto answers = validate_arrow(column, exports.value(), arrow_scan_of<Id, Op>(pad), from.package);
                // The refusal is passed on with the column and its origin, so that the error can
                // be told in terms of the object the caller gave.
                if (!answers.has_value()) return explain_refusal(column, from, std::move(answers).error());
                // Only the chunks are moved out of the answers; via, read in the next statement,
                // is still intact. The column type comes from this module's state, so the object
                // is of the type the module itself publishes.
                owned answered =
                    make_column(state.column_types[index_of(type)], std::move(answers.value().chunks), type);
                auto result = in_container_of(column, from, answers.value().via, std::move(answered), type,
                                              labels_of<Id, Op>(state));
                if (!result.has_value()) return std::move(result).error();
                // Ownership passes to the caller, as CPython requires of a method's result.
                return result.value().release();
            }
            auto numpy = is_numpy_text(column);
            if (!numpy.has_value()) return std::move(numpy).error();
            // numpy arrays are told apart before the sequence test, so an array of text keeps its
            // shape and kind of answer.
            if (numpy.value()) return numpy_answers<Id, Op>(column, pad);
            // A query's subscript is polars' own, and says nothing of what to do.
            if (!PyList_CheckExact(column) && !PyTuple_CheckExact(column) &&
                origin_of(column).is(library::polars, "LazyFrame"))
                return error_value::pending(PyExc_TypeError, lazy_frame_message());
            // Last of the readings. What none of them takes ends in the TypeError below.
            if (is_sequence_column(column)) return sequence_answers<Id, Op>(column, pad, state);
            // True for the check of an identifier that dakvolm has as well, so that a caller who
            // passed a single str can be pointed to the scalar function. It stays false for other
            // operations and for the CPF-or-CNPJ kind.
            bool one_text_check = false;
            if constexpr (!is_either<Id>) one_text_check = Op == operation::check && Id::in_dakvolm;
            return error_value::pending(PyExc_TypeError,
                                        not_a_column_message(column, spec.function_name, one_text_check));
        },
        static_cast<PyObject*>(nullptr));
}

template <class Id>
constexpr draft generate_name() {
    // For an identifier named cpf this gives "generate_cpf_vorn". The chain ends in a reference to
    // a temporary, which the return copies while it is still alive.
    return draft("generate_").append(Id::name).append("_vorn");
}

// generate_<identifier>_vorn: n distinct valid identifiers, as a list of str.
template <class Id>
PyObject* generate(PyObject*, PyObject* args, PyObject* kwargs) {
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            // A view of the static copy, not of a draft, so it is good for the whole call and for
            // the messages made from it.
            const std::string_view name(kept_text<generate_name<Id>>::chars.data(), kept_text<generate_name<Id>>::size);
            constexpr bool offers_letters = Id::alphabet::keeps_letters;
            auto bound = bind_generate(name, offers_letters, args, kwargs);
            if (!bound.has_value()) return std::move(bound).error();
            const generate_call call = bound.value();
            // The letters flag is masked by what the alphabet allows, so an identifier of digits
            // alone is generated without letters whatever the flag holds.
            generator<Id> made(call.seed, offers_letters && call.letters);
            const auto too_many = [&] {
                return error_value::pending(PyExc_ValueError,
                                            too_many_message(name, call.count, Id::title, made.bases()));
            };
            // Tested before the list is made. A request for 2000000000 where there are 999999990
            // is refused here, instead of first allocating two thousand million slots, some 16 GB
            // of pointers. After the cast a negative count would be a huge number, not a small
            // one.
            if (static_cast<unsigned long long>(call.count) > made.bases()) return too_many();
            // Slots start as null and are filled in order. If the loop leaves early, the owner
            // releases the list, and CPython copes with the slots still null.
            owned list(PyList_New(call.count));
            if (!list) return fetch_pending_exception();
            // Not NUL-terminated: next fills exactly this many characters, and the length goes to
            // the decoder along with them.
            char text[Id::length];
            for (Py_ssize_t i = 0; i < call.count; ++i) {
                // next can also run out part of the way, which gives the same error as the test
                // before the loop; the list made so far is dropped.
                if (!made.next(text)) return too_many();
                // PyList_SET_ITEM takes over the new reference and does not release what the slot
                // held, which is right here because the slot is still null.
                PyList_SET_ITEM(list.get(), i, require_object(PyUnicode_DecodeASCII(text, Id::length, nullptr)));
            }
            return list.release();
        },
        static_cast<PyObject*>(nullptr));
}

PyObject* load_extension(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    // The one function that reads no column: it binds a single argument, the connection, and hands
    // it on with the module.
    return fault_guard(
        [&]() -> outcome<PyObject*> {
            auto argument = bind_arguments(load_spec, args, nargs, kwnames);
            if (!argument.has_value()) return std::move(argument).error();
            return load_duckdb_extension(module, argument.value());
        },
        static_cast<PyObject*>(nullptr));
}

// The functions of each operation on each identifier: <verb>_<identifier>_vorn.
#define DAKVOLM_SPEC(op, verb, sql, id) \
    inline constexpr signature_spec verb##_##id##_spec{#verb "_" #id "_vorn", "column"};
// For the check of cpf, whose verb is validate, this defines validate_cpf_spec with the function
// name "validate_cpf_vorn". The specs are variables at namespace scope because answer_column and
// help_of take them as reference template arguments, which need an object of static storage.
DAKVOLM_EVERY_OPERATION(DAKVOLM_SPEC)
#undef DAKVOLM_SPEC

// Its help: the operation's, in the identifier's words, for the function
// `spec` names. Each names the identifier's check, validate_<name>_vorn.
template <class Id, operation Op>
constexpr draft form_words() {
    // Fills {form}, which clean_doc alone contains; for check, explain and findings the draft is
    // empty and goes unused. For an identifier of digits alone whose kept words are "11 digits",
    // normalize gives "as its kept characters alone (11 digits), the key two sources join on".
    if (Op == operation::normalize) {
        // The CPF-or-CNPJ kind counts as keeping letters; any other identifier answers through its
        // alphabet.
        bool letters = true;
        if constexpr (!is_either<Id>) letters = Id::alphabet::keeps_letters;
        return draft("as its kept characters alone (")
            .append(Id::kept)
            .append(letters ? "; letters upper-cased" : "")
            .append("), the key two sources join on");
    }
    if (Op == operation::format) return draft("written ").append(Id::written);
    // Id::masked is read for single identifiers alone, so the CPF-or-CNPJ kind compiles without
    // one.
    if constexpr (!is_either<Id>)
        if (Op == operation::mask) return draft("masked for publication, written ").append(Id::masked);
    return draft();
}

// The reasons Id's check may give, in its order, one a line:
//   "length"              (other than 11 digits),
template <class Id>
constexpr draft steps_help() {
    draft out;
    if constexpr (!is_either<Id>) {
        // Follows the order of the check itself, so the help lists the reasons in the order in
        // which rows fail them. For the CPF-or-CNPJ kind the draft stays empty, as
        // either_explain_doc lists its reasons itself.
        for (const reason r : steps_of<Id>.view()) {
            std::string_view says;
            if (r == reason::length) says = draft("other than ").append(Id::kept).view();
            if (r == reason::repeated) says = "one character in every position";
            // A reason that belongs to one field of the identifier is explained in that field's
            // own words.
            for (const field& f : Id::fields)
                if (f.failure == r) says = f.refused;
            const std::string_view text = text_of(r);
            out.append("  \"").append(text).append("\"");
            if (!says.empty()) {
                // Pads to 20 characters so that the explanations line up: "length" has 6 and gets
                // 14 spaces, "first check digit" has 17 and gets 3. A text of 20 or more would get
                // none and touch the parenthesis.
                for (std::size_t i = text.size(); i < 20; ++i) out.append(" ");
                out.append("(").append(says).append(")");
            }
            out.append(",\n");
        }
    }
    return out;
}

template <class Id, operation Op>
constexpr std::string_view doc_of() {
    // The operations not tested, normalize, format and mask, share clean_doc.
    if (Op == operation::check) return check_doc;
    if (Op == operation::explain) return is_either<Id> ? either_explain_doc : explain_doc;
    if (Op == operation::findings) return findings_doc;
    return clean_doc;
}

template <const signature_spec& spec, class Id, operation Op>
constexpr draft help_of() {
    // The three drafts are named variables because the fills hold views into them while filled
    // runs.
    const draft validator = draft("validate_").append(Id::name).append("_vorn");
    // For an identifier that dakvolm has, {rules} names the scalar function, such as
    // dakvolm.validate_cpf_vorn; for others it names this module, whose rules they are.
    const draft rules = Id::in_dakvolm ? draft("dakvolm.").append(validator.view()) : draft("dakvolm_columns");
    // Mirrors the choice answer_column makes for its TypeError, so that help and error give the
    // same advice: the scalar function for a check that dakvolm has, a list of one text otherwise.
    const draft one_text = Id::in_dakvolm && Op == operation::check
                               ? draft("one text: use dakvolm.").append(validator.view())
                               : draft("one text: pass [text]");
    // One list of fills for all the patterns; those a pattern does not mention have no effect. The
    // temporary drafts behind form and steps live until this full expression ends, after filled
    // has copied their text.
    return filled(doc_of<Id, Op>(),
                  {{"function", spec.function_name}, {"what", Id::described}, {"title", Id::title},
                   {"rules", rules.view()}, {"validator", validator.view()}, {"kept", Id::kept},
                   {"one_text", one_text.view()}, {"form", form_words<Id, Op>().view()},
                   {"steps", steps_help<Id>().view()}});
}

template <class Id>
constexpr draft generate_help() {
    // The same property of the alphabet that generate uses to accept the flag, so the signature in
    // help shows letters exactly where it can be passed. The two fills are empty otherwise and
    // leave no gap in the text.
    constexpr bool letters = Id::alphabet::keeps_letters;
    return filled(generate_doc,
                  {{"function", draft("generate_").append(Id::name).append("_vorn").view()},
                   {"title", Id::title},
                   {"kept", Id::kept},
                   {"letters", letters ? ", letters=True" : ""},
                   {"letters_help", letters ? " With letters=False, digits alone; with letters=True (the default), "
                                              "digits and letters in every position but the check digits."
                                            : ""}});
}

// SQL's functions of one operation, for help(): "valid_cpf(VARCHAR) and valid_cnpj(VARCHAR)".
template <operation Op>
constexpr draft sql_functions() {
    // Room for 32 names; one more would make at() throw during constant evaluation and stop the
    // build.
    std::array<std::string_view, 32> names{};
    std::size_t count = 0;
#define DAKVOLM_SQL_NAME(op, verb, sql, id) \
    if (operation::op == Op) names.at(count++) = #sql "_" #id "(VARCHAR[, BOOLEAN])";
    // Goes through the whole table of operations and identifiers and keeps the names whose
    // operation is Op, in table order.
    DAKVOLM_EVERY_OPERATION(DAKVOLM_SQL_NAME)
#undef DAKVOLM_SQL_NAME
    draft out;
    // Nothing before the first name, " and " before the last, a comma between others: three names
    // read "a, b and c", two read "a and b", and one stands alone.
    for (std::size_t i = 0; i < count; ++i) out.append(i == 0 ? "" : i + 1 == count ? " and " : ", ").append(names[i]);
    return out;
}

constexpr draft load_help() {
    // Each key gets the SQL functions of one operation, so a new row in the table shows up in this
    // help without a change here.
    return filled(load_duckdb_extension_doc, {{"valid", sql_functions<operation::check>().view()},
                                              {"explain", sql_functions<operation::explain>().view()},
                                              {"normalize", sql_functions<operation::normalize>().view()},
                                              {"format", sql_functions<operation::format>().view()},
                                              {"mask", sql_functions<operation::mask>().view()},
                                              {"findings", sql_functions<operation::findings>().view()}});
}

// CPython keeps the pointers to names and help texts, so they come from string literals and from
// kept_text's static arrays. The functions on columns get their arguments as a C array with
// keyword names (METH_FASTCALL), those that generate as a tuple and a dict; flags and function
// signature must match, since as_method hides the type from the compiler. The null row ends the
// table, and module_exec relies on its being last.
PyMethodDef methods[] = {
    {"load_duckdb_extension", as_method(load_extension), METH_FASTCALL | METH_KEYWORDS,
     kept_text<load_help>::chars.data()},
#define DAKVOLM_METHOD(op, verb, sql, id)                                                                  \
    {verb##_##id##_spec.function_name.data(),                                                              \
     as_method(answer_column<verb##_##id##_spec, id##_id, operation::op>), METH_FASTCALL | METH_KEYWORDS, \
     kept_text<help_of<verb##_##id##_spec, id##_id, operation::op>>::chars.data()},
    DAKVOLM_EVERY_OPERATION(DAKVOLM_METHOD)
#undef DAKVOLM_METHOD
#define DAKVOLM_GENERATE(id)                                                                        \
    {kept_text<generate_name<id##_id>>::chars.data(), as_method(generate<id##_id>),                  \
     METH_VARARGS | METH_KEYWORDS, kept_text<generate_help<id##_id>>::chars.data()},
    DAKVOLM_IDENTIFIERS(DAKVOLM_GENERATE)
#undef DAKVOLM_GENERATE
    {nullptr, nullptr, 0, nullptr},
};

// str of a view of static text.
PyObject* text_object(std::string_view text) {
    // The length is passed because a view need not end in NUL. The bytes are read as UTF-8, and
    // the result is a new reference.
    return require_object(PyUnicode_FromStringAndSize(text.data(), std::ssize(text)));
}

// Id's own reasons: the items of `all` (REASONS) its labels name, in their order.
template <class Id>
PyObject* reasons_tuple(PyObject* all) {
    // Owned while it is being filled, so that it is released if a step fails.
    owned texts(require_object(PyTuple_New(std::ssize(label_reasons<Id>))));
    // A reason's numeric value is its position in the full tuple: an identifier whose labels are
    // reasons 0, 1 and 3 gets items 0, 1 and 3. PyTuple_GET_ITEM lends its item and
    // PyTuple_SET_ITEM takes ownership, hence the new reference between them.
    for (std::size_t i = 0; i < label_reasons<Id>.size(); ++i)
        PyTuple_SET_ITEM(texts.get(), static_cast<Py_ssize_t>(i),
                         Py_NewRef(PyTuple_GET_ITEM(all, static_cast<Py_ssize_t>(label_reasons<Id>[i]))));
    return texts.release();
}

// A kind's row of _kinds: its name, its title and the texts of the reasons
// its check gives, "valid" (or each "valid ...") first, in their order.
template <class Id>
PyObject* kind_row(const module_state& state) {
    // PyTuple_Pack takes references of its own, so the two strings are released here and the
    // labels may be borrowed. The labels must already be in the state, which is why module_exec
    // builds these rows after the reasons.
    const owned name(text_object(Id::name));
    const owned title(text_object(Id::title));
    return require_object(PyTuple_Pack(3, name.get(), title.get(), labels_of<Id, operation::explain>(state)));
}

// Fills the state first and then publishes from it, in an order that matters: the identifiers'
// reasons are picked from the full tuple, and the rows of _kinds use both. On failure it returns
// -1 with an exception set, and the import fails; what the state holds by then is released by
// module_free, and entries not reached are null.
int module_exec(PyObject* module) {
    return fault_guard(
        [&]() -> outcome<int> {
            auto allowed = refuse_own_allocator(module);
            if (!allowed.has_value()) return std::move(allowed).error();
            module_state& state = state_of(module);
            // Each answer type's column type, and the labels' texts.
            constexpr std::array<std::pair<answer_type, const char*>, answer_types> types{
                {{answer_type::boolean, "BooleanColumn"},
                 {answer_type::reason, "ReasonColumn"},
                 {answer_type::finding, "FindingColumn"},
                 {answer_type::either, nullptr},
                 {answer_type::text, "TextColumn"}}};
            // The CPF-or-CNPJ type has a null name: it is used by the functions but not added to
            // the module, and so is absent from the public names too.
            for (const auto& [type, name] : types) {
                // That type is created as a second reason column, so it presents itself as a
                // ReasonColumn, as the help says, while having its own entry in the state.
                auto made = create_column_type(module, type == answer_type::either ? answer_type::reason : type);
                if (!made.has_value()) return std::move(made).error();
                // PyModule_AddObjectRef takes a reference of its own, so the one held here can
                // still pass to the state two lines on.
                if (name != nullptr && PyModule_AddObjectRef(module, name, made.value().get()) < 0)
                    return fetch_pending_exception();
                state.column_types[index_of(type)] = made.value().release();
                // A type without labels leaves its entry null. Otherwise the texts are stored in
                // the order arrow::label_texts gives.
                const auto labels = arrow::label_texts(type);
                if (labels.empty()) continue;
                owned texts(require_object(PyTuple_New(std::ssize(labels))));
                for (std::size_t r = 0; r < labels.size(); ++r)
                    PyTuple_SET_ITEM(texts.get(), static_cast<Py_ssize_t>(r), text_object(labels[r]));
                // Stored once complete, so the state does not hold a half-filled tuple.
                state.label_texts[index_of(type)] = texts.release();
            }
#define DAKVOLM_REASONS(id)                                               \
    state.reason_labels[identifier_index<id##_id>()] =                   \
        reasons_tuple<id##_id>(state.label_texts[index_of(answer_type::reason)]);
            // Must follow the loop, which makes the full tuple of reasons that each identifier's
            // own is picked from.
            DAKVOLM_IDENTIFIERS(DAKVOLM_REASONS)
#undef DAKVOLM_REASONS
            // The module's REASONS and FINDINGS, the same tuples the functions give their items from.
            if (PyModule_AddObjectRef(module, "REASONS", state.label_texts[index_of(answer_type::reason)]) < 0)
                return fetch_pending_exception();
            if (PyModule_AddObjectRef(module, "FINDINGS", state.label_texts[index_of(answer_type::finding)]) < 0)
                return fetch_pending_exception();
            if (PyModule_AddStringConstant(module, "__version__", DAKVOLM_VERSION) < 0) return fetch_pending_exception();
            // Every kind a column is checked as, for the command line: (name, title, reasons), the
            // identifiers in their order, then the CPF-or-CNPJ kind; a kind is offered its check once.
            owned table(require_object(PyList_New(0)));
// The table has a row for each operation on a kind, so without this test a kind would be listed
// once for each of its operations. The braces give each row a scope of its own, as the expansions
// follow one another in one function.
#define DAKVOLM_KIND(op, verb, sql, id)                                                  \
    if constexpr (operation::op == operation::check) {                                   \
        const owned row(kind_row<id##_id>(state));                                       \
        if (PyList_Append(table.get(), row.get()) < 0) return fetch_pending_exception(); \
    }
            DAKVOLM_EVERY_OPERATION(DAKVOLM_KIND)
#undef DAKVOLM_KIND
            const owned kinds(require_object(PyList_AsTuple(table.get())));
            // A tuple, so that users of the module cannot change it in place. The leading
            // underscore and its absence from the names below keep it out of the public list.
            if (PyModule_AddObjectRef(module, "_kinds", kinds.get()) < 0) return fetch_pending_exception();
            // Every public name, sorted: the types, the reasons and each function.
            constexpr std::array<std::string_view, 6> constants{"BooleanColumn", "FINDINGS",   "FindingColumn",
                                                                "REASONS",       "ReasonColumn", "TextColumn"};
            // One place for each method, less the null row that ends the table, and one for each
            // constant. A public type or tuple added to the module has to be added to the
            // constants by hand; functions come from the method table.
            std::array<std::string_view, std::size(methods) - 1 + constants.size()> names{};
            std::copy(constants.begin(), constants.end(), names.begin());
            // Stops before the terminating row, whose name is null and cannot be made into a
            // string_view.
            for (std::size_t i = 0; i + 1 < std::size(methods); ++i) names[constants.size() + i] = methods[i].ml_name;
            // Byte order puts capitals before small letters: "BooleanColumn", then "FINDINGS"
            // before "FindingColumn", and the functions after the constants.
            std::sort(names.begin(), names.end());
            for (const std::string_view name : names) {
                const owned text(require_object(PyUnicode_FromStringAndSize(name.data(), std::ssize(name))));
                auto listed = list_in_all(module, text.get());
                if (!listed.has_value()) return listed;
            }
            return 0;
        },
        -1);
}

// Must visit each reference the state owns, or the collector could not see a cycle that runs
// through the module's types. An array added to module_state needs a loop here and in
// module_clear. Py_VISIT skips null and returns at once when the visitor gives a non-zero result.
int module_traverse(PyObject* module, visitproc visit, void* arg) {
    for (PyObject* type : state_of(module).column_types) Py_VISIT(type);
    for (PyObject* texts : state_of(module).label_texts) Py_VISIT(texts);
    for (PyObject* texts : state_of(module).reason_labels) Py_VISIT(texts);
    return 0;
}

// Py_CLEAR sets the entry to null before it gives up the reference, so running this twice, from
// the collector and then from module_free, releases nothing twice. The loops bind by reference to
// reach the entries themselves.
int module_clear(PyObject* module) {
    for (PyObject*& type : state_of(module).column_types) Py_CLEAR(type);
    for (PyObject*& texts : state_of(module).label_texts) Py_CLEAR(texts);
    for (PyObject*& texts : state_of(module).reason_labels) Py_CLEAR(texts);
    return 0;
}

// Does the clearing when the module goes away without the collector having called module_clear.
void module_free(void* module) { module_clear(static_cast<PyObject*>(module)); }

// An execution slot makes this a module of multi-phase initialisation: the interpreter creates the
// module object and then runs module_exec on it. The null row ends the list.
PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

// m_size asks for one module_state for each module object, so that two interpreters do not share
// types or tuples. The method table, the help texts and this definition are static and shared.
PyModuleDef module_def = {
    .m_base = PyModuleDef_HEAD_INIT,
    .m_name = "dakvolm_columns",
    .m_doc = module_doc,
    .m_size = sizeof(module_state),
    .m_methods = methods,
    .m_slots = module_slots,
    .m_traverse = module_traverse,
    .m_clear = module_clear,
    .m_free = module_free,
};

}  // namespace

}  // namespace dakvolm::columns

// Returns the definition and not a finished module; the types, tuples and names are made later,
// when the interpreter runs the execution slot. The name after PyInit_ must match that of the
// extension file for the import to find it.
PyMODINIT_FUNC PyInit_dakvolm_columns(void) { return PyModuleDef_Init(&dakvolm::columns::module_def); }
