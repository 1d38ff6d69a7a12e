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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto cpf = all_paths<dakvolm::cpf_id::capacity, dakvolm::cpf_alphabet>(text);
    const auto cnpj = all_paths<dakvolm::cnpj_id::capacity, dakvolm::cnpj_alphabet>(text);
    // The checks are defined on well-formed UTF-8, which is all the interpreter hands over.
    const auto decoded = reference::decode_utf8(text);
    if (!decoded) return -1;
    expect(matches(cpf, reference::normalize_cpf(*decoded)));
    expect(matches(cnpj, reference::normalize_cnpj(*decoded)));
    const std::string_view cpf_reason = reference::reason_cpf(*decoded);
    const std::string_view cnpj_reason = reference::reason_cnpj(*decoded);
    expect(dakvolm::is_valid_filtered<dakvolm::cpf_id, dakvolm::baseline_blocks>(text) == (cpf_reason == "valid"));
    expect(dakvolm::is_valid_filtered<dakvolm::cnpj_id, dakvolm::baseline_blocks>(text) == (cnpj_reason == "valid"));
    expect(dakvolm::text_of(dakvolm::explain_filtered<dakvolm::cpf_id, dakvolm::baseline_blocks>(text)) == cpf_reason);
    expect(dakvolm::text_of(dakvolm::explain_filtered<dakvolm::cnpj_id, dakvolm::baseline_blocks>(text)) == cnpj_reason);
    every_level<dakvolm::cpf_id>(text, cpf_reason);
    every_level<dakvolm::cnpj_id>(text, cnpj_reason);
    return 0;
}
