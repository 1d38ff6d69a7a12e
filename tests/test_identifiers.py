"""The identifiers beyond the CPF and the CNPJ (PIS/PASEP/NIT, voter's title,
CNH, CNS, RENAVAM, certidão, the courts' case number): their published
examples, every level and every operation against the reference written
from each definition, and generate."""

import random

import pytest

import dakvolm_columns as dc
from testbed import reference
from testbed.rows import kind_rows

KINDS = [name for name, _, _ in dc._kinds if name not in ("cpf", "cnpj", "cpf_or_cnpj")]

# Numbers published as examples or reported as real, and one failing each
# step of each rule: the reason each must give, whatever the reference says.
PUBLISHED = [
    ("pis", "120.61840.54-1", "valid"), ("pis", "17012345673", "valid"), ("pis", "20000000013", "valid"),
    ("pis", "12061840542", "check digit"), ("pis", "1206184054", "length"),
    ("pis", "00000000000", "valid"),
    ("titulo", "0043 5687 0906", "valid"), ("titulo", "162749070141", "valid"),
    ("titulo", "1000 0001 0116", "valid"),
    # 16274907 in São Paulo: the remainder 0 gives 1, not 0.
    ("titulo", "162749070140", "second check digit"), ("titulo", "100000010106", "first check digit"),
    ("titulo", "004356872906", "state code"), ("titulo", "004356870006", "state code"),
    ("titulo", "0043 5687 2806", "second check digit"), ("titulo", "1627490701410", "length"),
    ("cnh", "00641829409", "valid"), ("cnh", "04463004100", "valid"), ("cnh", "01101314000", "valid"),
    ("cnh", "12345678900", "valid"),
    # The first two without the carry of the first check digit into the second.
    ("cnh", "00641829400", "second check digit"), ("cnh", "04463004101", "second check digit"),
    ("cnh", "00641829419", "first check digit"), ("cnh", "11111111111", "valid"),
    ("cns", "123 4567 8901 0000", "valid"), ("cns", "170345678900018", "valid"),
    ("cns", "898 0000 0004 3208", "valid"),
    # A definitive card's digits after its PIS are 000 or, where its check digit would be 10, 001.
    ("cns", "123456789010018", "check digit"), ("cns", "170345678900008", "check digit"),
    ("cns", "898000000043209", "check digit"), ("cns", "398000000043208", "card kind"),
    ("cns", "000000000000000", "card kind"), ("cns", "89800000004320", "length"),
    ("renavam", "00639254039", "valid"), ("renavam", "63905403647", "valid"), ("renavam", "00001234560", "valid"),
    ("renavam", "00639254030", "check digit"), ("renavam", "639254039", "length"),
    ("renavam", "00000000000", "valid"),
    ("certidao", "104539 01 55 2013 1 00012 021 0000123 21", "valid"),
    ("certidao", "11520401552009112345123123456741", "valid"),
    ("certidao", "00188301551987100003050000053366", "valid"),
    ("certidao", "10453901552013100012021000012331", "first check digit"),
    ("certidao", "10453901552013100012021000012320", "second check digit"),
    ("cnj", "0000002-65.2005.4.05.8100", "valid"), ("cnj", "0058967-77.2016.8.19.0000", "valid"),
    ("cnj", "1500345-31.2017.8.26.0248", "valid"),
    # DD one less, as 97 - (x * 100 mod 97) gives.
    ("cnj", "1500345-30.2017.8.26.0248", "check digits"), ("cnj", "0000002-55.2005.4.05.8100", "check digits"),
    ("cnj", "0000002-65.2005.4.05.810", "length"),
]


def function(verb, kind):
    return getattr(dc, f"{verb}_{kind}_vorn")


@pytest.mark.parametrize("kind, text, want", PUBLISHED)
def test_published_numbers_give_their_reason(kind, text, want):
    assert reference.REASONS[kind](text) == want
    assert function("explain", kind)([text]) == [want]
    assert function("validate", kind)([text]) == [want == "valid"]


def rows_of(kind, count, seed):
    """Texts of the kind as columns hold them, with the published numbers."""
    return kind_rows(kind, count, seed) + [text for k, text, _ in PUBLISHED if k == kind]


@pytest.mark.parametrize("kind", KINDS)
def test_every_level_agrees_with_the_reference(level, kind):
    for text in rows_of(kind, 1_500, 3):
        want = reference.REASONS[kind](text)
        assert level.probe.check_at(kind, level, text) is (want == "valid"), text
        assert level.probe.explain_at(kind, level, text) == want, text


@pytest.mark.parametrize("kind", KINDS)
def test_every_operation_in_arrow_and_in_a_list_is_the_references(kind):
    pa = pytest.importorskip("pyarrow")
    rng = random.Random(5)
    rows = rows_of(kind, 3_000, 5) + [None, ""]
    rng.shuffle(rows)
    for pad in (False, True):
        reasons = [None if t is None else reference.reason(kind, t, pad) for t in rows]
        assert function("explain", kind)(rows, pad_zeros=pad) == reasons
        assert function("explain", kind)(pa.array(rows), pad_zeros=pad).to_pylist() == reasons
        assert function("validate", kind)(pa.array(rows), pad_zeros=pad).to_pylist() == [
            None if r is None else r == "valid" for r in reasons]
        for form, verb in (("normalized", "normalize"), ("formatted", "format")):
            want = [reference.written(kind, t, form, pad) for t in rows]
            assert function(verb, kind)(rows, pad_zeros=pad) == want
            assert function(verb, kind)(pa.array(rows), pad_zeros=pad).to_pylist() == want
    findings = [reference.finding(kind, t) for t in rows]
    assert function("findings", kind)(pa.array(rows)).to_pylist() == findings


@pytest.mark.parametrize("kind", KINDS)
def test_generate_gives_distinct_valid_numbers_the_same_for_a_seed(kind):
    made = function("generate", kind)(5_000, seed=9)
    assert len(set(made)) == 5_000 and made == function("generate", kind)(5_000, seed=9)
    assert {reference.REASONS[kind](t) for t in made} == {"valid"}
    assert all(len(t) == reference.LENGTHS[kind] and t.isdigit() for t in made)
    # Spread over every position: no digit of the base is the same in them all.
    assert all(len({t[i] for t in made}) > 1 for i in range(reference.LENGTHS[kind]))


def test_each_identifier_lists_its_own_reasons():
    assert {name: reasons for name, _, reasons in dc._kinds if name in KINDS} == {
        "pis": ("valid", "length", "check digit"),
        "titulo": ("valid", "length", "state code", "first check digit", "second check digit"),
        "cnh": ("valid", "length", "first check digit", "second check digit"),
        "cns": ("valid", "length", "card kind", "check digit"),
        "renavam": ("valid", "length", "check digit"),
        "certidao": ("valid", "length", "first check digit", "second check digit"),
        "cnj": ("valid", "length", "check digits"),
    }
    pa = pytest.importorskip("pyarrow")
    pd = pytest.importorskip("pandas")
    # Each one's reasons are the categories of its answers, in every container and engine.
    for kind in KINDS:
        own = next(reasons for name, _, reasons in dc._kinds if name == kind)
        assert function("explain", kind)(pa.array(["1"])).dictionary.to_pylist() == list(own)
        assert list(function("explain", kind)(pd.Series(["1"])).cat.categories) == list(own)
        assert set(own) <= set(dc.REASONS)
    assert '"state code"          (digits 9 and 10 other than 01 to 28)' in dc.explain_titulo_vorn.__doc__
    assert '"repeated"' not in dc.explain_pis_vorn.__doc__
