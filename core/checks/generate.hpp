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

// The base of Id: the characters before its first check digit, which the
// check digits follow.
template <class Id>
inline constexpr std::size_t base_size = Id::check_digits[0].at;

template <class Id>
constexpr bool check_digits_follow_base() noexcept {
    for (std::size_t k = 0; k < Id::check_digits.size(); ++k)
        if (Id::check_digits[k].at != base_size<Id> + k) return false;
    return base_size<Id> + Id::check_digits.size() == Id::length;
}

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
// until it lands on one.
template <class Id>
class generator {
    static_assert(check_digits_follow_base<Id>(), "the check digits follow the base");

    static constexpr int rounds = 4;

public:
    generator(std::uint64_t seed, bool letters) noexcept : symbols_(letters ? 36 : 10) {
        for (std::size_t i = 0; i < base_size<Id>; ++i) count_ *= symbols_;
        while (bits_ < 64 && (std::uint64_t{1} << bits_) < count_) ++bits_;
        mask_ = bits_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits_) - 1;
        std::uint64_t state = seed;
        for (auto& [multiplier, key] : keys_) {
            multiplier = mixed(state) | 1;
            key = mixed(state);
        }
    }

    // The number of bases: no more identifiers than these are distinct.
    std::uint64_t bases() const noexcept { return count_; }

    // Writes the next valid identifier into `out` (Id::length bytes); false
    // once every base was taken.
    bool next(char* out) noexcept {
        while (taken_ < count_) {
            std::uint64_t base = permuted(taken_++);
            normalized_id<capacity_of<Id>> id;
            id.size = Id::length;
            for (std::size_t i = base_size<Id>; i-- > 0; base /= symbols_) {
                const auto symbol = static_cast<char>(base % symbols_);
                id.chars[i] = static_cast<char>(symbol < 10 ? '0' + symbol : 'A' + (symbol - 10));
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
    int bits_ = 1;
    std::uint64_t mask_ = 1;
    std::array<round_key, rounds> keys_{};
    std::uint64_t taken_ = 0;
};

}  // namespace dakvolm
