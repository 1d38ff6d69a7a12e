// The table of instruction-set levels: what each is compiled for, what it
// reads, and which of them this processor runs.
//
// A level is one row of DAKVOLM_LEVELS below, with its target beside it,
// and one folder checks/<name>/ whose kernel.hpp defines
// `dakvolm::<name>::code` (see kernels.hpp, which the build has include
// every folder's kernel.hpp; a folder's .cpp files are built with the
// rest). The enumeration, the best-first list, the names, `runs`, the
// functions compiled for each level, the probe's list of levels and so the
// tests' all come from the table. Besides it, kernels.hpp names the
// baseline's block tests (for the filter outside the levels), and the probe
// names the levels its normalize and fault paths drive. A target may
// name only features levels.cpp knows how to ask about (a static_assert
// there says so).
#pragma once

#include <cstddef>
#include <string_view>

// Code of a level above the baseline is compiled for it function by function
// (DAKVOLM_TARGET_OF), so that one build runs on every processor of its
// architecture, and is called only once the processor is known to run it.
// The emulated build (DAKVOLM_EMULATED, for the tests) compiles every level
// for the baseline against an emulation of its instructions instead: each
// then runs anywhere, slowly.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define DAKVOLM_X86_LEVELS 1
#if defined(DAKVOLM_EMULATED)
#define DAKVOLM_TARGET_OF(name)
#else
#define DAKVOLM_TARGET_OF(name) [[gnu::target(DAKVOLM_TARGET_##name)]]
#endif

// Each level's target: the processor features its code is compiled for,
// which are then the ones `runs` asks the processor for.
#define DAKVOLM_TARGET_avx512 "avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"
#define DAKVOLM_TARGET_avx512bw "avx512f,avx512bw,avx512vl,bmi,bmi2,popcnt"
#define DAKVOLM_TARGET_avx2 "avx2,bmi,bmi2,popcnt"
#define DAKVOLM_TARGET_ssse3 "ssse3"
#define DAKVOLM_TARGET_sse2 "sse2"
#define DAKVOLM_TARGET_scalar "sse2"

// name, whether it has a column kernel (groups of rows at once, see
// rows.hpp), and what it reads, for whoever reads this table.
// Best first: the first one a processor runs is its best. x86-64's
// baseline is SSE2, which the scalar level's plain C++ is compiled for too.
#define DAKVOLM_LEVELS(row)                                                                                          \
    row(avx512, true, "a short text with one masked load, its kept characters packed with vpcompressb; columns as avx2") \
    row(avx512bw, true, "avx2's code, compiled with AVX-512 BW and VL at hand") \
    row(avx2, true, "a short text in registers, packed through a table of shuffles; eight rows of a column at once, each packed by its size's form with one shuffle")    \
    row(ssse3, false, "a short text in registers, each character weighed by its rank (pshufb, pmaddubsw)")               \
    row(sse2, false, "every text through the filter, 16 bytes at a time")                                                \
    row(scalar, false, "every text a byte at a time")
#elif defined(__ARM_NEON) && defined(__aarch64__)
#define DAKVOLM_NEON_LEVELS 1
// Every aarch64 processor runs NEON: no level needs a target of its own.
#define DAKVOLM_TARGET_OF(name)
#define DAKVOLM_TARGET_neon ""
#define DAKVOLM_TARGET_scalar ""
#define DAKVOLM_LEVELS(row)                                                                                          \
    row(neon, true, "a short text in registers, each character weighed by its rank (TBL); eight rows of a column, each packed by its size's form with one TBL; long texts 16 bytes at a time") \
    row(scalar, false, "every text a byte at a time")
#else
#define DAKVOLM_TARGET_OF(name)
#define DAKVOLM_TARGET_scalar ""
#define DAKVOLM_LEVELS(row) row(scalar, false, "every text a byte at a time")
#endif

namespace dakvolm {

#define DAKVOLM_LEVEL_NAME(name, groups, reads) name,
enum class level { DAKVOLM_LEVELS(DAKVOLM_LEVEL_NAME) };
#undef DAKVOLM_LEVEL_NAME

// Every level of this architecture, best first.
#define DAKVOLM_LEVEL_VALUE(name, groups, reads) level::name,
inline constexpr level levels[] = {DAKVOLM_LEVELS(DAKVOLM_LEVEL_VALUE)};
#undef DAKVOLM_LEVEL_VALUE

// A level's row.
struct level_row {
    std::string_view name;
    // The features it is compiled for, comma-separated: the target attribute.
    std::string_view target;
    bool groups;
};

#define DAKVOLM_LEVEL_ROW(name, groups, reads) level_row{#name, DAKVOLM_TARGET_##name, groups},
inline constexpr level_row level_rows[] = {DAKVOLM_LEVELS(DAKVOLM_LEVEL_ROW)};
#undef DAKVOLM_LEVEL_ROW

constexpr const level_row& row_of(level l) noexcept { return level_rows[static_cast<std::size_t>(l)]; }

// The level's name, as the tests and benchmarks call it.
constexpr std::string_view name_of(level l) noexcept { return row_of(l).name; }

// Whether the level checks the rows of a column a group at a time.
constexpr bool reads_groups(level l) noexcept { return row_of(l).groups; }

// Whether this processor, and the operating system, run code of `l`: every
// feature of its target. In the emulated build, every level.
bool runs(level l) noexcept;

// The best level this processor runs. It asks the processor on each call,
// which is cheap, so that it can serve static initialisers in any order.
level best_level() noexcept;

}  // namespace dakvolm
