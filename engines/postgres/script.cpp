// Writes the extension's control file and SQL script into FOLDER, from the
// tables of identifiers and operations: the functions extension.cpp defines.
//   script FOLDER VERSION
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checks/clean.hpp"
#include "checks/either.hpp"
#include "checks/identifiers.hpp"
#include "checks/operations.hpp"
#include "checks/reason.hpp"

namespace {

// What the script needs to know of one operation on one identifier. Only `name` is owned; the
// titles and reasons are views into the identifier and label tables, which must outlive it.
struct sql_function {
    std::string name;
    dakvolm::operation op;
    std::string_view title, described;
    // The texts of the reasons its check gives.
    std::span<const std::string_view> reasons;
};

// The same operation table that defines the C functions drives this list, so a `name` is the
// exported symbol less its `dakvolm_` prefix. The initializers go by position and must follow the
// struct's field order. `reasons` is filled from explain's labels whatever the operation.
std::vector<sql_function> functions() {
    std::vector<sql_function> all;
#define DAKVOLM_SQL(op, verb, sql, id)                                                                       \
    all.push_back({#sql "_" #id, dakvolm::operation::op, dakvolm::id##_id::title, dakvolm::id##_id::described, \
                   dakvolm::label_texts_of<dakvolm::id##_id, dakvolm::operation::explain>()});
    DAKVOLM_EVERY_OPERATION(DAKVOLM_SQL)
#undef DAKVOLM_SQL
    return all;
}

// "a, b and c", or with another conjunction.
std::string joined(const std::vector<std::string>& names, std::string_view conjunction = "and") {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The conjunction needs a name before it: one name comes out alone, two as "a and b"
        // without a comma, and an empty list as an empty string.
        if (i + 1 == names.size() && i > 0)
            out.append(" ").append(conjunction).append(" ");
        else if (i > 0)
            out.append(", ");
        out.append(names[i]);
    }
    return out;
}

// `text` as an SQL string literal (and a control file's): in quotes, each
// quote doubled.
std::string literal(std::string_view text) {
    std::string out(1, '\'');
    for (const char c : text) {
        // For example, a'b becomes 'a''b'. The sentence for normalize has an apostrophe of its
        // own, which would otherwise end the literal early.
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

// PostgreSQL finds the script by `default_version`, as dakvolm--VERSION.sql, so this must be the
// version `main` puts in that file's name. `module_pathname` is what replaces MODULE_PATHNAME in
// the script.
std::string control(std::string_view version) {
    std::vector<std::string> names;
#define DAKVOLM_NAME(id) names.emplace_back(dakvolm::id##_id::name);
    DAKVOLM_IDENTIFIERS(DAKVOLM_NAME)
#undef DAKVOLM_NAME
    return "# dakvolm: exact checks of Brazilian identifiers\n"
           "comment = " + literal("exact checks and cleaning of Brazilian identifiers: " + joined(names)) + "\n" +
           "default_version = '" + std::string(version) + "'\n" +
           "# The script's comments name identifiers in Portuguese (título), in UTF-8\n"
           "# whatever the database's encoding.\n"
           "encoding = UTF8\n" +
           "module_pathname = '$libdir/dakvolm'\n"
           "# Created in the schema CREATE EXTENSION ... WITH SCHEMA names, and kept\n"
           "# there: a trusted extension's functions belong to the superuser who runs\n"
           "# its script, so the database owner who installed it could not move them.\n"
           "relocatable = false\n"
           "# Its functions take a text and answer: a user with CREATE on the database\n"
           "# may install it.\n"
           "trusted = true\n";
}

// Gives 'a', 'b' or 'c'. The result goes into a one-line SQL comment, so a text with a line break
// would spill out of it.
std::string quoted_list(std::span<const std::string_view> texts) {
    std::vector<std::string> quoted;
    for (const std::string_view t : texts) quoted.push_back(literal(t));
    return joined(quoted, "or");
}

std::string comment(const sql_function& f) {
    using dakvolm::operation;
    const std::string title(f.title);
    // Without a default, a compiler that warns about unhandled enumerators can point out a new
    // operation that has no sentence here.
    switch (f.op) {
        case operation::check:
            return "whether the text holds a valid " + std::string(f.described);
        case operation::explain:
            return "the first step of the " + title + " check the text fails, or valid";
        case operation::normalize:
            return "a valid " + title + "'s characters alone, its key; NULL for any other text";
        case operation::format:
            return "a valid " + title + " as it is usually written; NULL for any other text";
        case operation::mask:
            return "a valid " + title + " masked for publication; NULL for any other text";
        case operation::findings:
            return "what the text shows of how it was written, read as a " + title;
    }
    return "";
}

std::string script() {
    using dakvolm::operation;
    // psql obeys these backslash commands and quits if someone runs the file directly; CREATE
    // EXTENSION skips the \echo line.
    std::string out =
        "-- dakvolm's functions; loaded by CREATE EXTENSION dakvolm.\n"
        "\\echo Use \"CREATE EXTENSION dakvolm\" to load this file. \\quit\n";
    // Gathered in the same pass but appended last, so every function exists before its COMMENT
    // statement runs.
    std::string comments = "\n";
    for (const sql_function& f : functions()) {
        const bool check = f.op == operation::check;
        if (check)
            out += "\n-- It answers for every text and raises nothing of its own: leakproof,\n"
                   "-- so that the planner may push it below a security barrier.\n";
        else if (f.op == operation::explain)
            out += "\n-- The first step a text fails: " +
                   quoted_list(f.reasons) +
                   ".\n";
        else if (f.op == operation::findings)
            out += "\n-- What a text shows: " + quoted_list(dakvolm::finding_texts) + ".\n";
        else
            out += "\n-- A valid text's form, NULL for any other.\n";
        // One argument, or two: the second is pad zeros.
        for (const bool pads : {false, true}) {
            if (pads && !dakvolm::pads(f.op)) continue;
            const std::string arguments = pads ? "(text, boolean)" : "(text)";
            // Both overloads bind to one C symbol, which tells them apart by its argument count.
            // STRICT makes PostgreSQL answer NULL for a NULL argument without a call, and the C
            // code relies on it: it reads its arguments without testing for NULL.
            out += "CREATE FUNCTION " + f.name + arguments + " RETURNS " + (check ? "boolean" : "text") + "\n" +
                   "    AS 'MODULE_PATHNAME', 'dakvolm_" + f.name + "'\n" +
                   "    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE" + (check ? " LEAKPROOF" : "") + ";\n";
            // The argument types are needed to tell the overloads apart.
            comments += "COMMENT ON FUNCTION " + f.name + arguments + " IS " +
                        literal(comment(f) + (pads ? "; the second argument pads zeros" : "")) + ";\n";
        }
    }
    return out + comments;
}

bool written(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test, so that a failure to flush buffered text counts too; the destructor
    // would hide it. A failed open also leaves the stream in a failed state.
    file.close();
    if (!file) std::fprintf(stderr, "script: could not write %s\n", path.c_str());
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: script FOLDER VERSION\n");
        return 2;
    }
    const std::string folder = argv[1], version = argv[2];
    // The script is not attempted if the control file fails. FOLDER must already exist, as opening
    // a stream creates no directories.
    const bool done = written(folder + "/dakvolm.control", control(version)) &&
                      written(folder + "/dakvolm--" + version + ".sql", script());
    return done ? 0 : 1;
}
