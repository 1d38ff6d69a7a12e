// Writes the extension's control file and SQL script into FOLDER, from the
// tables of identifiers and operations: the functions extension.cpp defines.
//   script FOLDER VERSION
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "checks/identifiers.hpp"
#include "checks/operations.hpp"
#include "checks/reason.hpp"

namespace {

struct sql_function {
    std::string name;
    dakvolm::operation op;
    std::string_view title, described;
};

std::vector<sql_function> functions() {
    std::vector<sql_function> all;
#define DAKVOLM_SQL(op, verb, sql, id) \
    all.push_back({#sql "_" #id, dakvolm::operation::op, dakvolm::id##_id::title, dakvolm::id##_id::described});
    DAKVOLM_EVERY_OPERATION(DAKVOLM_SQL)
#undef DAKVOLM_SQL
    return all;
}

// "a, b and c", or with another conjunction.
std::string joined(const std::vector<std::string>& names, std::string_view conjunction = "and") {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i + 1 == names.size() && i > 0)
            out.append(" ").append(conjunction).append(" ");
        else if (i > 0)
            out.append(", ");
        out.append(names[i]);
    }
    return out;
}

std::string control(std::string_view version) {
    std::vector<std::string> names, titles;
    for (const sql_function& f : functions()) names.push_back(f.name);
#define DAKVOLM_TITLE(id) titles.push_back(std::string(dakvolm::id##_id::title) + "s");
    DAKVOLM_IDENTIFIERS(DAKVOLM_TITLE)
#undef DAKVOLM_TITLE
    return "# dakvolm: exact checks of Brazilian identifiers\n"
           "comment = '" + joined(names) + ": exact checks of Brazilian " + joined(titles) + "'\n" +
           "default_version = '" + std::string(version) + "'\n" +
           "module_pathname = '$libdir/dakvolm'\n"
           "# Created in the schema CREATE EXTENSION ... WITH SCHEMA names, and kept\n"
           "# there: a trusted extension's functions belong to the superuser who runs\n"
           "# its script, so the database owner who installed it could not move them.\n"
           "relocatable = false\n"
           "# Its functions take a text and answer: a user with CREATE on the database\n"
           "# may install it.\n"
           "trusted = true\n";
}

std::string script() {
    std::string out =
        "-- dakvolm's functions; loaded by CREATE EXTENSION dakvolm.\n"
        "\\echo Use \"CREATE EXTENSION dakvolm\" to load this file. \\quit\n";
    std::vector<std::string> reasons;
    for (const std::string_view r : dakvolm::reason_texts) {
        std::string quoted(1, '\'');
        quoted.append(r).push_back('\'');
        reasons.push_back(quoted);
    }
    std::string comments = "\n";
    for (const sql_function& f : functions()) {
        const bool check = f.op == dakvolm::operation::check;
        out += check ? "\n-- It answers for every text and raises nothing of its own: leakproof,\n"
                       "-- so that the planner may push it below a security barrier.\n"
                     : "\n-- The first step a text fails: " + joined(reasons, "or") + ".\n";
        out += "CREATE FUNCTION " + f.name + "(text) RETURNS " + (check ? "boolean" : "text") + "\n" +
               "    AS 'MODULE_PATHNAME', 'dakvolm_" + f.name + "'\n" +
               "    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE" + (check ? " LEAKPROOF" : "") + ";\n";
        comments += "COMMENT ON FUNCTION " + f.name + "(text) IS '" +
                    (check ? "whether the text holds a valid " + std::string(f.described)
                           : "the first step of the " + std::string(f.title) + " check the text fails, or valid") +
                    "';\n";
    }
    return out + comments;
}

bool written(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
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
    const bool done = written(folder + "/dakvolm.control", control(version)) &&
                      written(folder + "/dakvolm--" + version + ".sql", script());
    return done ? 0 : 1;
}
