// libFuzzer harness: the checks against the plain reference, and every path
// of the filter against the others. Any disagreement traps.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checks/filter.hpp"
#include "checks/kernels.hpp"
#include "checks/normalize.hpp"
#include "reference.hpp"

namespace {

void expect(bool holds) {
    if (!holds) __builtin_trap();
}

template <std::size_t Capacity>
bool same(const dakvolm::normalized_id<Capacity>& a, const dakvolm::normalized_id<Capacity>& b) {
    return a.size == b.size && std::string_view(a.chars.data(), a.size) == std::string_view(b.chars.data(), b.size);
}

template <std::size_t Capacity>
bool matches(const dakvolm::normalized_id<Capacity>& id, const std::vector<char32_t>& kept) {
    if (id.size != std::min(kept.size(), Capacity)) return false;
    for (std::size_t i = 0; i < id.size; ++i)
        if (static_cast<unsigned char>(id.chars[i]) != kept[i]) return false;
    return true;
}

// The filter's paths agree on any bytes, well-formed UTF-8 or not.
template <std::size_t Capacity, class Alphabet>
dakvolm::normalized_id<Capacity> all_paths(std::string_view text) {
    using namespace dakvolm;
    const auto scalar = normalize_scalar<Capacity, Alphabet>(text);
    expect(same(scalar, normalize<Capacity, Alphabet, baseline_blocks>(text)));
#ifdef DAKVOLM_X86_LEVELS
    if (runs(level::avx2)) expect(same(scalar, normalize<Capacity, Alphabet, avx2::blocks>(text)));
#endif
    return scalar;
}

// Every level this processor runs answers as the reference's `reason`
// does, and gives its reason.
template <class Id>
void every_level(std::string_view text, std::string_view reason) {
    for (const dakvolm::level l : dakvolm::levels) {
        if (!dakvolm::runs(l)) continue;
        expect(dakvolm::check_for<Id>(l)(text) == (reason == "valid"));
        expect(dakvolm::text_of(dakvolm::explain_for<Id>(l)(text)) == reason);
    }
}

// One identifier of the table against its reference, on every path and level.
template <class Id>
void against_reference(std::string_view text, const std::vector<char32_t>& decoded) {
    using namespace dakvolm;
    const auto kept = all_paths<capacity_of<Id>, typename Id::alphabet>(text);
    // An identifier of the table with no reference is a fault of the fuzzer itself.
    const auto rule = reference::rule_of(Id::name);
    expect(rule.has_value());
    expect(matches(kept, rule->keep(decoded)));
    const std::string_view reason = rule->reason(decoded);
    expect(is_valid_filtered<Id, baseline_blocks>(text) == (reason == "valid"));
    expect(text_of(explain_filtered<Id, baseline_blocks>(text)) == reason);
    every_level<Id>(text, reason);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The checks are defined on well-formed UTF-8, which is all the interpreter hands over.
    const auto decoded = reference::decode_utf8(text);
    if (!decoded) {
#define DAKVOLM_PATHS(id) all_paths<dakvolm::capacity_of<dakvolm::id##_id>, dakvolm::id##_id::alphabet>(text);
        DAKVOLM_IDENTIFIERS(DAKVOLM_PATHS)
#undef DAKVOLM_PATHS
        return -1;
    }
#define DAKVOLM_AGAINST(id) against_reference<dakvolm::id##_id>(text, *decoded);
    DAKVOLM_IDENTIFIERS(DAKVOLM_AGAINST)
#undef DAKVOLM_AGAINST
    return 0;
}
