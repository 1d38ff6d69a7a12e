// Each cleaning operation of each identifier, and of the CPF-or-CNPJ kind, as
// one function of a text compiled for each level, the best level's chosen at
// load: for every engine's row loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "clean.hpp"
#include "dispatch.hpp"
#include "either.hpp"
#include "kernels.hpp"
#include "operations.hpp"

namespace dakvolm {

// A text's label: a byte, an index into the labels' texts.
using label_function = std::uint8_t (*)(text_view) noexcept;
// Writes a text's canonical form into `out` (form_limit bytes) and gives its
// size, or 0 where the text has none: it is not valid.
using clean_function = std::size_t (*)(text_view, char* out) noexcept;

template <level L>
using blocks_at = typename code_of<L>::blocks;

// The check of Id, or of the CPF-or-CNPJ kind, where `Pad` passing a text
// that lost leading zeros too.
template <class Id, bool Pad>
struct padded_check_body {
    using signature = bool(text_view) noexcept;
    template <level L>
    static bool run(text_view text) noexcept {
        if constexpr (is_either<Id>)
            return read_either<blocks_at<L>>(text, Pad).why == reason::valid;
        else
            return is_valid_at<L, Id>(text) || (Pad && lost_zeros<Id>(text));
    }
};

// Its reason, as its label (see label_of): where `Pad`, valid for a text
// that lost leading zeros.
template <class Id, bool Pad>
struct padded_explain_body {
    using signature = std::uint8_t(text_view) noexcept;
    template <level L>
    static std::uint8_t run(text_view text) noexcept {
        if constexpr (is_either<Id>) {
            return static_cast<std::uint8_t>(either_reason_of(read_either<blocks_at<L>>(text, Pad)));
        } else {
            reason why = reason_at<L, Id>(check_at<L, Id>{}, text);
            if (why != reason::valid && Pad && lost_zeros<Id>(text)) why = reason::valid;
            return label_of<Id>(why);
        }
    }
};

template <class Id>
struct findings_body {
    using signature = std::uint8_t(text_view) noexcept;
    template <level L>
    static std::uint8_t run(text_view text) noexcept {
        return static_cast<std::uint8_t>(finding_of<Id>(text));
    }
};

// The form F of a valid text of Id, or of the CPF-or-CNPJ kind.
template <class Id, form F, bool Pad>
struct clean_body {
    using signature = std::size_t(text_view, char*) noexcept;
    template <level L>
    static std::size_t run(text_view text, char* out) noexcept {
        if constexpr (is_either<Id>) {
            const either_reading read = read_either<blocks_at<L>>(text, Pad);
            return read.why == reason::valid ? write_either(F, read, out) : 0;
        } else {
            // The check first, at the level's speed; the characters of the
            // valid texts alone after it.
            if (!padded_check_body<Id, Pad>::template run<L>(text)) return 0;
            char chars[Id::length];
            kept_of_valid<Id, blocks_at<L>>(text, chars);
            write_form<Id>(F, chars, out);
            return size_of<Id>(F);
        }
    }
};

// The best level's function of one text for operation Op on Id, or on the
// CPF-or-CNPJ kind, with or without pad zeros: a check, a label (the
// reasons, the findings) or a form.
template <class Id, operation Op>
auto text_function_of(bool pad) noexcept {
    if constexpr (Op == operation::check)
        return pad ? at_best<padded_check_body<Id, true>> : at_best<padded_check_body<Id, false>>;
    else if constexpr (Op == operation::explain)
        return pad ? at_best<padded_explain_body<Id, true>> : at_best<padded_explain_body<Id, false>>;
    else if constexpr (Op == operation::findings)
        return at_best<findings_body<Id>>;
    else
        return pad ? at_best<clean_body<Id, form_of(Op), true>> : at_best<clean_body<Id, form_of(Op), false>>;
}

}  // namespace dakvolm
