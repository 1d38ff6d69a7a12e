// The AVX2 kernels' tables and constants, in memory where their code reads them.
#include "tables.hpp"

#include <cstddef>

#include "checks/short_text.hpp"

#if defined(DAKVOLM_X86_LEVELS)

namespace dakvolm::avx2 {

namespace {

constexpr constant uniform(std::uint8_t byte) noexcept {
    constant r{};
    r.fill(byte);
    return r;
}

// A constant whose low 16 bytes are set, with them in its high 16 too.
constexpr constant repeated(constant c) noexcept {
    for (std::size_t i = 0; i < 16; ++i) c[16 + i] = c[i];
    return c;
}

constexpr constant uniform_16(std::uint16_t value) noexcept {
    constant r{};
    for (std::size_t i = 0; i < r.size(); i += 2) {
        r[i] = static_cast<std::uint8_t>(value & 0xFF);
        r[i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    return r;
}

// ceil(2^16 / 11), and the sums it tells the remainder of (see
// check_digits.hpp), checked here for every one a kernel can meet: at most
// every weight and the 1 of a check character on a value of 42 ('Z').
constexpr std::uint16_t eleventh = 65536 / 11 + 1;

template <class Id>
constexpr bool eleventh_holds = [] {
    unsigned largest = 42;
    for (const auto w : Id::check_digits[1].weights) largest += w * 42u;
    for (std::uint32_t t = 0; t <= largest; ++t) {
        const std::uint32_t fraction = t * eleventh % 65536;
        if ((fraction < eleventh) != (t % 11 == 0) || (fraction < 2u * eleventh) != (t % 11 <= 1)) return false;
    }
    return true;
}();

constexpr tables make_tables() noexcept {
    tables t{};
    for (std::size_t mask = 0; mask < t.pack_8.size(); ++mask) {
        std::size_t at = 0;
        for (std::uint8_t lane = 0; lane < 8; ++lane)
            if (mask >> lane & 1) t.pack_8[mask][at++] = lane;
        while (at < 8) t.pack_8[mask][at++] = 0x80;
        for (std::size_t i = 0; i < 8; ++i) t.pack_8_high[mask][i] = static_cast<std::uint8_t>(t.pack_8[mask][i] + 8);
    }
    for (std::size_t c = 0; c < t.join_halves.size(); ++c)
        for (std::size_t i = 0; i < 16; ++i)
            t.join_halves[c][i] = static_cast<std::uint8_t>(i < c ? i : i < c + 8 ? 8 + (i - c) : 0x80);
    for (std::size_t c = 0; c < t.shift_up.size(); ++c)
        for (std::size_t i = 0; i < 16; ++i) t.shift_up[c][i] = static_cast<std::uint8_t>(i >= c ? i - c : 0x80);
    t.zero_char = uniform('0');
    t.nine = uniform(9);
    t.letter_bits = uniform(0xDF);
    t.seventeen = uniform('A' - '0');
    t.twenty_five = uniform('Z' - 'A');
    t.minus_one = uniform(0xFF);
    t.one_8 = uniform(1);
    t.one_16 = uniform_16(1);
    t.eleven_16 = uniform_16(11);
    t.eleventh = uniform_16(eleventh);
    t.ten = uniform_16(10);
    for (std::size_t i : {0, 1, 8, 9}) t.two_lanes[i] = 0xFF;
    return t;
}

// The rank tables, and the check characters at the 16-bit lanes of the sums
// they belong to (in each 16 bytes, 32-bit lanes [first, first, second,
// second]: 16-bit lanes 0, 2 and 4, 6), their high bytes 0.
template <class Id>
constexpr constants<Id> make_constants() noexcept {
    static_assert(eleventh_holds<Id>);
    constants<Id> c{};
    for (std::size_t i = 0; i < 16; ++i) {
        c.first[i] = rank_tables<Id>::first[i];
        c.second[i] = rank_tables<Id>::second[i];
    }
    c.check_lanes.fill(0x80);
    for (std::size_t i = 0; i < 8; i += 4) {
        c.check_lanes[i] = base_of<Id>;
        c.check_lanes[i + 8] = base_of<Id> + 1;
    }
    for (std::size_t i = 0; i < Id::length; ++i) c.id_lanes[i] = 0xFF;
    unsigned first = 0, second = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        first += c.first[i];
        second += c.second[i];
    }
    for (std::size_t i = 0; i < 8; i += 4) {
        const auto f = static_cast<std::uint16_t>(first * eleventh);
        const auto s = static_cast<std::uint16_t>(second * eleventh);
        c.totals_fraction[i] = static_cast<std::uint8_t>(f & 0xFF);
        c.totals_fraction[i + 1] = static_cast<std::uint8_t>(f >> 8);
        c.totals_fraction[i + 8] = static_cast<std::uint8_t>(s & 0xFF);
        c.totals_fraction[i + 9] = static_cast<std::uint8_t>(s >> 8);
    }
    for (constant* k : {&c.first, &c.second, &c.check_lanes, &c.id_lanes, &c.totals_fraction}) *k = repeated(*k);
    return c;
}

// A row the kernels do not take has no use for constants, and its check
// digits need not fit them: its constants are left empty.
template <class Id>
constexpr constants<Id> constants_for() noexcept {
    if constexpr (kernels_take<Id>)
        return make_constants<Id>();
    else
        return {};
}

}  // namespace

alignas(64) constinit const tables shared = make_tables();
template <class Id>
constinit const constants<Id> constants_of<Id>::value = constants_for<Id>();

#define DAKVOLM_CONSTANTS(id) template struct constants_of<id##_id>;
DAKVOLM_IDENTIFIERS(DAKVOLM_CONSTANTS)
#undef DAKVOLM_CONSTANTS

}  // namespace dakvolm::avx2

#endif
