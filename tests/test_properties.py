import string

from hypothesis import given
from hypothesis import strategies as st

from testbed import reference
from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

KINDS = {
    # function, reference, kept alphabet, base length, completion
    "cpf": (validate_cpf_vorn, reference.is_valid_cpf, string.digits, 9, reference.complete_cpf),
    "cnpj": (validate_cnpj_vorn, reference.is_valid_cnpj, string.digits + string.ascii_letters, 12,
             reference.complete_cnpj),
}

kinds = st.sampled_from(sorted(KINDS))
# Any character a str can hold except lone surrogates, which cannot be encoded.
characters = st.characters(exclude_categories=["Cs"])


def outside(alphabet):
    return st.text(characters.filter(lambda c: c not in alphabet), max_size=4)


@st.composite
def valid_identifiers(draw, kind):
    _, _, alphabet, base_length, complete = KINDS[kind]
    base = draw(st.text(st.sampled_from(alphabet), min_size=base_length, max_size=base_length))
    number = complete(base.upper())
    if len(set(number)) == 1:
        number = complete("1" + number[1:base_length])
    return number


@st.composite
def scattered(draw, kind):
    """A valid identifier with characters from outside its alphabet around
    and between its characters."""
    alphabet = KINDS[kind][2]
    number = draw(valid_identifiers(kind))
    gaps = draw(st.lists(outside(alphabet), min_size=len(number) + 1, max_size=len(number) + 1))
    return number, "".join(g + c for g, c in zip(gaps, number)) + gaps[-1]


@given(st.data(), kinds)
def test_characters_outside_the_alphabet_never_matter(data, kind):
    function = KINDS[kind][0]
    number, text = data.draw(scattered(kind))
    assert function(number) is True
    assert function(text) is True


@given(st.data(), kinds, st.sampled_from([-1, -2]), st.sampled_from(string.digits + "AZ"))
def test_changing_a_check_digit_invalidates(data, kind, position, replacement):
    function = KINDS[kind][0]
    number = data.draw(valid_identifiers(kind))
    if number[position] == replacement:
        return
    changed = number[:position] + replacement + (number[position + 1:] if position == -2 else "")
    assert function(changed) is False


@given(st.data(), kinds, st.integers(0, 40))
def test_a_wrong_count_of_kept_characters_is_false(data, kind, count):
    function, _, alphabet, base_length, _ = KINDS[kind]
    if count == base_length + 2:
        count += 1
    kept = data.draw(st.text(st.sampled_from(alphabet), min_size=count, max_size=count))
    noise = data.draw(outside(alphabet))
    assert function(noise.join(kept) if kept else noise) is False


@given(kinds, st.text(characters, max_size=40))
def test_any_text_agrees_with_the_reference(kind, text):
    function, model = KINDS[kind][:2]
    assert function(text) is model(text)
