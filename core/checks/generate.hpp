// Valid identifiers for test data: distinct, spread over every base an
// identifier may have, and the same for the same seed on any machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "check_digit.hpp"
#include "identifiers.hpp"
#include "normalized_id.hpp"
#include "rule.hpp"

namespace dakvolm {

// The base of Id: the characters at every position but its check digits',
// from which they follow.
template <class Id>
inline constexpr std::size_t base_size = Id::length - Id::check_digits.size();

// The positions of the base, in order.
template <class Id>
inline constexpr std::array<std::size_t, base_size<Id>> base_positions = [] {
    std::array<std::size_t, base_size<Id>> positions{};
    std::size_t taken = 0;
    for (std::size_t i = 0; i < Id::length; ++i) {
        bool checks = false;
        for (const check_digit& c : Id::check_digits) checks = checks || c.at == i;
        if (!checks) positions[taken++] = i;
    }
    return positions;
}();

// splitmix64: a seed's bits spread over a word, one step at a time.
constexpr std::uint64_t mixed(std::uint64_t& state) noexcept {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// The bases of Id, each written in `symbols` characters (10 digits, or the
// digits and the 26 letters), the i-th base being a permutation of i over
// their number keyed by the seed: each base comes once before any comes
// again, in no order a reader sees. The permutation is one of the words of
// `bits` bits (rounds of an odd multiplier and a shift-xor, each a
// bijection of such words), walked again from any word past the last base
// until it lands on one. Where the bases outnumber 2^63, the permutation
// writes the last positions of the base only, as many as it can, and the
// leading ones are a hash of it: still distinct, and spread over them all.
// Bases that fail a field, or a rule that gives no digit, are skipped.
template <class Id>
class generator {
    static constexpr int rounds = 4;

public:
    generator(std::uint64_t seed, bool letters) noexcept : symbols_(letters ? 36 : 10) {
        while (permuted_ < base_size<Id> && count_ <= (std::uint64_t{1} << 63) / symbols_) {
            count_ *= symbols_;
            ++permuted_;
        }
        while (bits_ < 64 && (std::uint64_t{1} << bits_) < count_) ++bits_;
        mask_ = bits_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits_) - 1;
        std::uint64_t state = seed;
        for (auto& [multiplier, key] : keys_) {
            multiplier = mixed(state) | 1;
            key = mixed(state);
        }
        lead_key_ = mixed(state);
    }

    // The number of bases: no more identifiers than these are distinct.
    std::uint64_t bases() const noexcept { return count_; }

    // Writes the next valid identifier into `out` (Id::length bytes); false
    // once every base was taken.
    bool next(char* out) noexcept {
        while (taken_ < count_) {
            std::uint64_t base = permuted(taken_++);
            std::uint64_t lead = base ^ lead_key_;
            std::uint64_t hashed = mixed(lead);
            normalized_id<capacity_of<Id>> id;
            id.size = Id::length;
            for (std::size_t i = base_size<Id>; i-- > 0;) {
                std::uint64_t& from = i >= base_size<Id> - permuted_ ? base : hashed;
                const auto symbol = static_cast<char>(from % symbols_);
                from /= symbols_;
                // A hash word gives 19 digits before it runs dry.
                if (&from == &hashed && hashed < symbols_) hashed = mixed(lead);
                id.chars[base_positions<Id>[i]] = static_cast<char>(symbol < 10 ? '0' + symbol : 'A' + (symbol - 10));
            }
            if (!fill_check_digits(id.chars.data()) || !is_valid_id<Id>(id)) continue;
            for (std::size_t i = 0; i < Id::length; ++i) out[i] = id.chars[i];
            return true;
        }
        return false;
    }

private:
    // The check digits of the base in `chars`, in their order; false where
    // a rule gives no digit.
    template <std::size_t K = 0>
    static bool fill_check_digits(char* chars) noexcept {
        if constexpr (K == Id::check_digits.size()) {
            return true;
        } else {
            const unsigned digit = digit_at<Id, K>(chars);
            if (digit > 9) return false;
            chars[Id::check_digits[K].at] = static_cast<char>('0' + digit);
            return fill_check_digits<K + 1>(chars);
        }
    }

    // The i-th base, for i below their number.
    std::uint64_t permuted(std::uint64_t i) const noexcept {
        do {
            for (const auto& [multiplier, key] : keys_) {
                i = ((i ^ key) & mask_) * multiplier & mask_;
                i ^= i >> (bits_ / 2 + 1);
            }
        } while (i >= count_);
        return i;
    }

    struct round_key {
        std::uint64_t multiplier;
        std::uint64_t key;
    };

    std::uint64_t symbols_;
    std::uint64_t count_ = 1;
    std::size_t permuted_ = 0;
    std::uint64_t lead_key_ = 0;
    int bits_ = 1;
    std::uint64_t mask_ = 1;
    std::array<round_key, rounds> keys_{};
    std::uint64_t taken_ = 0;
};

}  // namespace dakvolm
