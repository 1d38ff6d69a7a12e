// The alphabets of the identifiers: the characters a check keeps, a byte at a time. Each level's folder
// tests blocks of bytes for the same characters.
#pragma once

namespace dakvolm {

// An alphabet says whether it keeps letters and bounds the values of the
// characters it keeps (a kept character's value is its code minus '0'). It
// gives, for one byte, the code a check stores for it or 0 to drop it
// (keep), and for a byte known to be kept that code without tests (store).
// Bytes suffice: every kept character is ASCII, and no byte of a UTF-8
// multi-byte sequence is.

// ASCII digits.
struct digits {
    static constexpr bool keeps_letters = false;
    static constexpr unsigned value_limit = 10;
    static constexpr char keep(char c) noexcept { return c >= '0' && c <= '9' ? c : '\0'; }
    static constexpr char store(char c) noexcept { return c; }
};

// ASCII digits and ASCII letters, lower-case stored as upper-case: the
// digits test is `digits`'. No other case mapping applies: the Kelvin sign
// or the long s is dropped, not read as K or S.
struct digits_and_letters {
    static constexpr bool keeps_letters = true;
    static constexpr unsigned value_limit = 'Z' - '0' + 1;
    static constexpr char keep(char c) noexcept {
        if (digits::keep(c) != 0) return c;
        if (c >= 'A' && c <= 'Z') return c;
        if (c >= 'a' && c <= 'z') return static_cast<char>(c - ('a' - 'A'));
        return '\0';
    }
    // Of the kept bytes only the letters have bit 6; clearing bit 5 in them
    // upper-cases the lower-case ones and leaves the others as they are.
    static constexpr char store(char c) noexcept { return static_cast<char>(c & ~((c & 0x40) >> 1)); }
};

}  // namespace dakvolm
