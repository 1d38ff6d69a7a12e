// A deliberately plain reference for the checks, for the fuzzer to compare
// against: it decodes code points, keeps 32-bit codes without any cap, and
// follows the rules step by step. Slow and obvious on purpose.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace reference {

// The code points of `bytes`, or nothing when it is not well-formed UTF-8.
inline std::optional<std::vector<char32_t>> decode_utf8(std::string_view bytes) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t code;
        char32_t minimum;
        if (lead < 0x80) { length = 1; code = lead; minimum = 0; }
        else if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; minimum = 0x80; }
        else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; minimum = 0x800; }
        else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; minimum = 0x10000; }
        else return std::nullopt;
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        out.push_back(code);
        i += length;
    }
    return out;
}

// The characters the CPF keeps: ASCII digits.
inline std::vector<char32_t> keep_digits(const std::vector<char32_t>& text) {
    std::vector<char32_t> kept;
    for (char32_t c : text)
        if (c >= U'0' && c <= U'9') kept.push_back(c);
    return kept;
}

// The characters the CNPJ keeps: ASCII digits and letters, upper-cased.
inline std::vector<char32_t> keep_digits_and_letters(const std::vector<char32_t>& text) {
    std::vector<char32_t> kept;
    for (char32_t c : text) {
        if (c >= U'0' && c <= U'9') kept.push_back(c);
        else if (c >= U'A' && c <= U'Z') kept.push_back(c);
        else if (c >= U'a' && c <= U'z') kept.push_back(c - 32);
    }
    return kept;
}

inline int check_digit(const std::vector<int>& values, const std::vector<int>& weights) {
    int sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) sum += values[i] * weights[i];
    const int r = sum % 11;
    return (r == 0 || r == 1) ? 0 : 11 - r;
}

// The first step the kept characters fail, as its text, or "valid": a base
// and two mod-11 check digits, the second weighing the first.
inline std::string_view two_digits_reason(const std::vector<char32_t>& kept, std::size_t base,
                                          const std::vector<int>& first, const std::vector<int>& second) {
    if (kept.size() != base + 2) return "length";
    bool all_same = true;
    for (char32_t c : kept)
        if (c != kept[0]) all_same = false;
    if (all_same) return "repeated";
    std::vector<int> values;
    for (std::size_t i = 0; i < base; ++i) values.push_back(static_cast<int>(kept[i]) - 48);
    const int d1 = check_digit(values, first);
    if (kept[base] != static_cast<char32_t>(48 + d1)) return "first check digit";
    values.push_back(d1);
    const int d2 = check_digit(values, second);
    if (kept[base + 1] != static_cast<char32_t>(48 + d2)) return "second check digit";
    return "valid";
}

// An identifier's rule, by its name: what it keeps of a text, and the
// first step a text fails.
struct rule {
    std::vector<char32_t> (*keep)(const std::vector<char32_t>&);
    std::string_view (*reason)(const std::vector<char32_t>&);
};

// The rule of the identifier named `name`; none for a name it does not know.
inline std::optional<rule> rule_of(std::string_view name) {
    if (name == "cpf")
        return rule{keep_digits, [](const std::vector<char32_t>& text) {
                        return two_digits_reason(keep_digits(text), 9, {10, 9, 8, 7, 6, 5, 4, 3, 2},
                                                 {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
                    }};
    if (name == "cnpj")
        return rule{keep_digits_and_letters, [](const std::vector<char32_t>& text) {
                        return two_digits_reason(keep_digits_and_letters(text), 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                                                 {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
                    }};
    return std::nullopt;
}

}  // namespace reference
