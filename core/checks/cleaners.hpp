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

namespace dakvolm {

// A text's label: a byte, an index into the labels' texts.
using label_function = std::uint8_t (*)(text_view) noexcept;
// Writes a text's canonical form into `out` (form_limit bytes) and gives its
// size, or 0 where the text has none: it is not valid.
using clean_function = std::size_t (*)(text_view, char* out) noexcept;

template <level L>
using blocks_at = typename code_of<L>::blocks;

// The check, where `Pad`, passing a text that lost leading zeros too.
template <class Id, bool Pad>
struct padded_check_body {
    using signature = bool(text_view) noexcept;
    template <level L>
    static bool run(text_view text) noexcept {
        return is_valid_at<L, Id>(text) || (Pad && lost_zeros<Id>(text));
    }
};

// The reason, as a label, where `Pad` valid for a text that lost leading
// zeros.
template <class Id, bool Pad>
struct padded_explain_body {
    using signature = std::uint8_t(text_view) noexcept;
    template <level L>
    static std::uint8_t run(text_view text) noexcept {
        reason why = reason_at<L, Id>(check_at<L, Id>{}, text);
        if (why != reason::valid && Pad && lost_zeros<Id>(text)) why = reason::valid;
        return static_cast<std::uint8_t>(why);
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
        if constexpr (std::is_same_v<Id, cpf_or_cnpj_id>) {
            const either_reading read = read_either<blocks_at<L>>(text, Pad);
            return read.why == reason::valid ? write_either(F, read, out) : 0;
        } else {
            // The check first, at the level's speed; the characters of the
            // valid texts alone after it.
            if (!is_valid_at<L, Id>(text) && !(Pad && lost_zeros<Id>(text))) return 0;
            char chars[Id::length];
            kept_of_valid<Id, blocks_at<L>>(text, chars);
            write_form<Id>(F, chars, out);
            return size_of<Id>(F);
        }
    }
};

template <bool Pad>
struct either_check_body {
    using signature = bool(text_view) noexcept;
    template <level L>
    static bool run(text_view text) noexcept {
        return read_either<blocks_at<L>>(text, Pad).why == reason::valid;
    }
};

template <bool Pad>
struct either_explain_body {
    using signature = std::uint8_t(text_view) noexcept;
    template <level L>
    static std::uint8_t run(text_view text) noexcept {
        return static_cast<std::uint8_t>(either_reason_of(read_either<blocks_at<L>>(text, Pad)));
    }
};

// The best level's functions, by what a call asks for.
template <class Id>
check_function check_of(bool pad) noexcept {
    if constexpr (std::is_same_v<Id, cpf_or_cnpj_id>)
        return pad ? at_best<either_check_body<true>> : at_best<either_check_body<false>>;
    else
        return pad ? at_best<padded_check_body<Id, true>> : at_best<padded_check_body<Id, false>>;
}

// The reasons of Id, or of the CPF-or-CNPJ kind, as labels.
template <class Id>
label_function explain_of(bool pad) noexcept {
    if constexpr (std::is_same_v<Id, cpf_or_cnpj_id>)
        return pad ? at_best<either_explain_body<true>> : at_best<either_explain_body<false>>;
    else
        return pad ? at_best<padded_explain_body<Id, true>> : at_best<padded_explain_body<Id, false>>;
}

template <class Id>
label_function findings_of() noexcept {
    return at_best<findings_body<Id>>;
}

template <class Id, form F>
clean_function cleaner_of(bool pad) noexcept {
    return pad ? at_best<clean_body<Id, F, true>> : at_best<clean_body<Id, F, false>>;
}

}  // namespace dakvolm
