// A deliberately plain reference for the checks, for the fuzzer to compare
// against: it decodes code points, keeps 32-bit codes without any cap, and
// follows the rules step by step. Slow and obvious on purpose.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace reference {

// The code points of `bytes`, or nothing when it is not well-formed UTF-8.
inline std::optional<std::vector<char32_t>> decode_utf8(std::string_view bytes) {
    // Stays true to one rule: a single malformed sequence rejects the whole text, so no partial
    // result is ever returned.
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t code;
        char32_t minimum;
        // The lead byte fixes the length, the payload bits it contributes and the smallest code
        // that needs that length. Continuation bytes, 0xC0, 0xC1 and anything above 0xF4 match no
        // branch and reject the text.
        if (lead < 0x80) { length = 1; code = lead; minimum = 0; }
        else if (lead >= 0xC2 && lead <= 0xDF) { length = 2; code = lead & 0x1F; minimum = 0x80; }
        else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; code = lead & 0x0F; minimum = 0x800; }
        else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; code = lead & 0x07; minimum = 0x10000; }
        else return std::nullopt;
        // Must come before the loop below, which would otherwise read past the end when the last
        // sequence is cut short.
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 starts as 3, then becomes 3 * 64 + 0x29
            // = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Catches what the byte patterns let through: E0 80 80 gives 0, an overlong form below
        // 0x800; F4 90 80 80 gives 0x110000; ED A0 80 gives the surrogate 0xD800.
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

// Needs at least as many weights as values. The result stays within 0 to 9: for 123456789 with
// weights 10 to 2 the sum is 210, the remainder 1 and the digit 0.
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

// The digits' values, '0' as 0.
inline std::vector<int> values_of(const std::vector<char32_t>& kept) {
    std::vector<int> values;
    for (char32_t c : kept) values.push_back(static_cast<int>(c) - 48);
    return values;
}

inline int weighed(const std::vector<int>& v, std::size_t from, const std::vector<int>& weights) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) sum += v[from + i] * weights[i];
    return sum;
}

// PIS/PASEP/NIT and RENAVAM: 10 digits weighed 3 2 9 8 7 6 5 4 3 2, the
// check digit 11 less the remainder, 0 for 10 or 11.
inline std::string_view one_digit_reason(const std::vector<char32_t>& kept) {
    if (kept.size() != 11) return "length";
    const std::vector<int> v = values_of(kept);
    const int r = weighed(v, 0, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const int d = 11 - r >= 10 ? 0 : 11 - r;
    return v[10] == d ? "valid" : "check digit";
}

// The voter's title: a sequence of 8, the state code (01 to 28), the first
// check digit over the sequence (2 to 9), the second over the state code and
// the first (7 8 9); the remainder, 0 for 10, and 1 for 0 in states 01 and 02.
inline std::string_view titulo_reason(const std::vector<char32_t>& kept) {
    if (kept.size() != 12) return "length";
    const std::vector<int> v = values_of(kept);
    const int state = v[8] * 10 + v[9];
    if (state < 1 || state > 28) return "state code";
    const auto digit = [state](int sum) {
        const int r = sum % 11;
        if (r == 10) return 0;
        if (r == 0 && (state == 1 || state == 2)) return 1;
        return r;
    };
    const int d1 = digit(weighed(v, 0, {2, 3, 4, 5, 6, 7, 8, 9}));
    if (v[10] != d1) return "first check digit";
    const int d2 = digit(v[8] * 7 + v[9] * 8 + d1 * 9);
    return v[11] == d2 ? "valid" : "second check digit";
}

// The CNH: 9 digits; the first check digit the remainder of weights 9 to 1
// (0 for 10); the second that of weights 1 to 9, less 2 where the first
// remainder was 10 (11 added if below 0), 0 for 10.
inline std::string_view cnh_reason(const std::vector<char32_t>& kept) {
    if (kept.size() != 11) return "length";
    const std::vector<int> v = values_of(kept);
    const int r1 = weighed(v, 0, {9, 8, 7, 6, 5, 4, 3, 2, 1}) % 11;
    if (v[9] != (r1 >= 10 ? 0 : r1)) return "first check digit";
    int x = weighed(v, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}) % 11 - (r1 == 10 ? 2 : 0);
    if (x < 0) x += 11;
    return v[10] == (x >= 10 ? 0 : x) ? "valid" : "second check digit";
}

// The CNS: a definitive card (1 or 2) is built from its first 11 digits, a
// PIS; a provisional one (7, 8, 9) has a sum of weights 15 to 1 that is a
// multiple of 11.
inline std::string_view cns_reason(const std::vector<char32_t>& kept) {
    if (kept.size() != 15) return "length";
    const std::vector<int> v = values_of(kept);
    if (v[0] == 1 || v[0] == 2) {
        int sum = weighed(v, 0, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5});
        int dv = 11 - sum % 11;
        if (dv == 11) dv = 0;
        std::vector<int> card(v.begin(), v.begin() + 11);
        if (dv == 10) {
            sum += 2;
            dv = 11 - sum % 11;
            card.insert(card.end(), {0, 0, 1, dv});
        } else {
            card.insert(card.end(), {0, 0, 0, dv});
        }
        return card == v ? "valid" : "check digit";
    }
    if (v[0] >= 7) {
        int sum = 0;
        for (int i = 0; i < 15; ++i) sum += v[i] * (15 - i);
        return sum % 11 == 0 ? "valid" : "check digit";
    }
    return "card kind";
}

// The certidão: 30 digits, the first check digit the remainder of weights
// (i + 1) mod 11 (i from 1), the second of weights i mod 11 over the 31;
// 1 for 10.
inline std::string_view certidao_reason(const std::vector<char32_t>& kept) {
    if (kept.size() != 32) return "length";
    const std::vector<int> v = values_of(kept);
    const auto digit = [&v](std::size_t count, int shift) {
        int sum = 0;
        for (std::size_t i = 1; i <= count; ++i) sum += v[i - 1] * ((static_cast<int>(i) + shift) % 11);
        const int r = sum % 11;
        return r == 10 ? 1 : r;
    };
    if (v[30] != digit(30, 1)) return "first check digit";
    return v[31] == digit(31, 0) ? "valid" : "second check digit";
}

// The courts' case number NNNNNNN-DD.AAAA.J.TR.OOOO: DD = 98 - (x * 100
// mod 97), x the other 18 digits in order.
inline std::string_view cnj_reason(const std::vector<char32_t>& kept) {
    if (kept.size() != 20) return "length";
    const std::vector<int> v = values_of(kept);
    unsigned long long x = 0;
    for (std::size_t i = 0; i < 20; ++i)
        if (i != 7 && i != 8) x = x * 10 + static_cast<unsigned long long>(v[i]);
    const int dd = 98 - static_cast<int>(x % 97 * 100 % 97);
    return v[7] * 10 + v[8] == dd ? "valid" : "check digits";
}

// An identifier's rule, by its name: what it keeps of a text, and the
// first step a text fails.
struct rule {
    std::vector<char32_t> (*keep)(const std::vector<char32_t>&);
    std::string_view (*reason)(const std::vector<char32_t>&);
};

// A rule of the kept digits as a rule of the text.
template <std::string_view (*Of)(const std::vector<char32_t>&)>
std::string_view of_digits(const std::vector<char32_t>& text) {
    return Of(keep_digits(text));
}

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
    const std::pair<std::string_view, rule> digit_rules[] = {
        {"pis", {keep_digits, of_digits<one_digit_reason>}},
        {"titulo", {keep_digits, of_digits<titulo_reason>}},
        {"cnh", {keep_digits, of_digits<cnh_reason>}},
        {"cns", {keep_digits, of_digits<cns_reason>}},
        {"renavam", {keep_digits, of_digits<one_digit_reason>}},
        {"certidao", {keep_digits, of_digits<certidao_reason>}},
        {"cnj", {keep_digits, of_digits<cnj_reason>}}};
    for (const auto& [known, digits_rule] : digit_rules)
        if (name == known) return digits_rule;
    return std::nullopt;
}

}  // namespace reference
