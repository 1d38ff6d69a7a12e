"""The counts of one identifier column: its rows, valid, invalid by reason,
masked and missing, its findings (lost leading zeros, numbers as text), and
its most frequent invalid texts."""

import pyarrow as pa
import pyarrow.compute as pc

import dakvolm_columns
from dakvolm_check.source import InputError

# Each kind a column may hold, by its name, as the columns module lists them:
# the identifiers, then a column of CPFs and CNPJs together. Its title, the
# reasons its check gives and how many of them say valid (they come first,
# "valid ..."; in the explain answers' dictionary too), and its forms for
# --clean.
TITLES = {name: title for name, title, _ in dakvolm_columns._kinds}
EXPLAIN = {name: getattr(dakvolm_columns, f"explain_{name}_vorn") for name in TITLES}
REASON_TEXTS = {name: list(reasons) for name, _, reasons in dakvolm_columns._kinds}
VALID_CODES = {name: sum(text.startswith("valid") for text in texts) for name, texts in REASON_TEXTS.items()}
FORMS = {"normalized": "normalize", "formatted": "format", "masked": "mask"}
CLEAN = {(name, form): getattr(dakvolm_columns, f"{verb}_{name}_vorn", None)
         for name in TITLES for form, verb in FORMS.items()}
# The findings of a kind, where it has its own; a kind of several
# identifiers (whose reasons say "valid CPF", "valid CNPJ") takes theirs.
FINDINGS = {name: getattr(dakvolm_columns, f"findings_{name}_vorn", None) for name in TITLES}
HOLDS = {name: [kind for kind, title in TITLES.items() if f"valid {title}" in REASON_TEXTS[name]]
         for name in TITLES if FINDINGS[name] is None}
TEXT_TYPES = (pa.string(), pa.large_string(), pa.string_view())
FINDING = {text: code for code, text in enumerate(dakvolm_columns.FINDINGS)}

# The invalid texts a column keeps counts of at most, for --top: past it the
# least frequent half is dropped, so that a column of millions of distinct
# invalid texts keeps its memory, and a marker repeated through it (-1) its
# place.
KEPT_TEXTS = 1_000_000


def findings_of(kind, values):
    """Each row's finding as its code: for a kind of several identifiers
    (CPF or CNPJ), the first of theirs that is not "none"."""
    if FINDINGS[kind] is not None:
        return FINDINGS[kind](values).indices
    found = None
    for held in HOLDS[kind]:
        codes = FINDINGS[held](values).indices
        found = codes if found is None else pc.if_else(pc.equal(found, FINDING["none"]), codes, found)
    return found


# The buckets every row of a column falls in, for the percentages.
BUCKETS = ("valid", "invalid", "masked", "missing")


def percentages(rows, *counts):
    """Each bucket's count as a percentage of the rows, to two places."""
    return {bucket: round(100 * n / rows, 2) if rows else 0.0 for bucket, n in zip(BUCKETS, counts, strict=True)}


class Tally:
    """Rows, valid, invalid, masked and missing for one identifier column,
    made of the columns `parts` joined, and the invalid by reason. An empty
    text is missing, as an empty CSV field is (which the CSV reader reads as
    missing already: `empty_is_text` for the other formats), and so is any
    of `markers`; a row with a part missing is missing. A masked text
    (holding `*` where characters would be, as transparency portals publish
    them) cannot be checked: it is masked, neither valid nor invalid, unless
    `masked_invalid`. Findings besides: digits that lost their leading zeros
    (fewer than the identifier's, valid once padded with zeros on the left),
    which `pad_zeros` counts as valid, and numbers written as text by a float
    (5681552977.0). The `top` most frequent invalid texts are kept."""

    def __init__(self, column, parts, kind, empty_is_text, markers, pad_zeros, masked_invalid=False, top=5):
        self.column, self.parts, self.kind, self._empty_is_text = column, parts, kind, empty_is_text
        self._markers = pa.array(markers, pa.string()) if markers else None
        self.pad_zeros, self.masked_invalid, self.top = pad_zeros, masked_invalid, top
        self.rows = self.valid = self.invalid = self.missing = self.masked = 0
        self.lost_zeros = self.number_as_text = 0
        valid_codes = VALID_CODES[kind]
        self.reasons = dict.fromkeys(REASON_TEXTS[kind][valid_codes:], 0)
        # For a column of two kinds, the valid rows of each.
        self.valid_as = dict.fromkeys(REASON_TEXTS[kind][:valid_codes], 0) if valid_codes > 1 else {}
        self._texts: list[pa.Array] = []
        self._kept = 0
        self._counted: pa.StructArray | None = None

    def values_of(self, batch: pa.RecordBatch) -> pa.Array:
        parts = []
        for name in self.parts:
            values = batch.column(name)
            # A categorical column (pandas' in Parquet) and views are text too,
            # read as plain strings, which every compute function here takes.
            if pa.types.is_dictionary(values.type) and values.type.value_type in TEXT_TYPES:
                values = values.dictionary_decode()
            if values.type == pa.string_view():
                values = values.cast(pa.string())
            if values.type not in TEXT_TYPES:
                if pa.types.is_integer(values.type) or pa.types.is_floating(values.type) or \
                        pa.types.is_decimal(values.type):
                    raise InputError(f"column {name!r} holds {values.type}, not text: numbers lose the leading "
                                     "zeros of an identifier, so write it as text")
                raise InputError(f"column {name!r} holds {values.type}, not text: write it as text (UTF-8)")
            if self._markers is not None:
                values = pc.if_else(pc.is_in(values, value_set=self._markers), pa.scalar(None, values.type), values)
            parts.append(values)
        return parts[0] if len(parts) == 1 else pc.binary_join_element_wise(*parts, "")

    def add(self, batch: pa.RecordBatch, with_reasons: bool, form: str | None = None):
        """Counts the batch's values; gives where they are invalid (True),
        valid or masked (False) or missing (null), with `with_reasons` each
        row's reason, and with `form` each valid row's form (else None)."""
        values = self.values_of(batch)
        reasons = EXPLAIN[self.kind](values, pad_zeros=self.pad_zeros)
        codes = reasons.indices
        if self._empty_is_text:
            codes = pc.if_else(pc.binary_length(values).cast(pa.bool_()), codes, pa.scalar(None, codes.type))
        findings = findings_of(self.kind, values)
        found = {entry["values"]: entry["counts"] for entry in pc.value_counts(findings).to_pylist()}
        self.lost_zeros += found.get(FINDING["lost leading zeros"], 0)
        self.number_as_text += found.get(FINDING["number as text"], 0)
        # A reason's index below VALID_CODES says valid: as booleans, true for invalid.
        invalid = pc.greater_equal(codes, VALID_CODES[self.kind])
        if found.get(FINDING["masked"]):
            masked = pc.and_kleene(pc.equal(findings, FINDING["masked"]), invalid)
            if not self.masked_invalid:
                self.masked += masked.true_count
                invalid = pc.if_else(masked, False, invalid)
        texts = reasons.dictionary.to_pylist()
        for entry in pc.value_counts(pc.if_else(invalid, codes, pa.scalar(None, codes.type))).to_pylist():
            if entry["values"] is not None:
                self.reasons[texts[entry["values"]]] += entry["counts"]
        valid = pc.less(codes, VALID_CODES[self.kind])
        if self.valid_as:
            for entry in pc.value_counts(pc.if_else(valid, codes, pa.scalar(None, codes.type))).to_pylist():
                if entry["values"] is not None:
                    self.valid_as[texts[entry["values"]]] += entry["counts"]
        self.rows += len(codes)
        self.missing += codes.null_count
        self.valid += valid.true_count
        self.invalid += invalid.true_count
        if self.top and invalid.true_count:
            self._count_texts(values.filter(invalid))
        shown = pa.DictionaryArray.from_arrays(codes, reasons.dictionary) if with_reasons else None
        cleaned = CLEAN[(self.kind, form)](values, pad_zeros=self.pad_zeros) if form is not None else None
        return invalid, shown, cleaned

    def _count_texts(self, texts):
        """Keeps the invalid texts, to count them in Arrow at the end; past
        KEPT_TEXTS of them, their counts so far take their place, the least
        frequent dropped."""
        self._texts.append(texts)
        self._kept += len(texts)
        if self._kept > KEPT_TEXTS:
            self._counted = self._most_frequent(KEPT_TEXTS // 2)
            self._texts, self._kept = [], 0

    def _most_frequent(self, count):
        """The `count` most frequent invalid texts, by rows then text, as value_counts gives them."""
        counted = pc.value_counts(pa.concat_arrays(self._texts) if self._texts else pa.nulls(0, pa.string()))
        if self._counted is not None:
            # The counts of the texts dropped before are added to those kept.
            table = pa.table({"text": pa.concat_arrays([self._counted.field(0), counted.field(0)]),
                              "rows": pa.concat_arrays([self._counted.field(1), counted.field(1)])})
            summed = table.group_by("text").aggregate([("rows", "sum")]).rename_columns(["text", "rows"])
        else:
            summed = pa.table({"text": counted.field(0), "rows": counted.field(1)})
        # Selected, then only those sorted: a sort of every text would cost more than the check.
        keys = [("rows", "descending"), ("text", "ascending")]
        top = summed.take(pc.select_k_unstable(summed, min(count, summed.num_rows), sort_keys=keys))
        top = top.take(pc.sort_indices(top, sort_keys=keys))
        return pa.StructArray.from_arrays([top["text"].combine_chunks(), top["rows"].combine_chunks()],
                                          ["values", "counts"])

    def as_dict(self):
        top = [(entry["values"], entry["counts"]) for entry in self._most_frequent(self.top).to_pylist()]
        return {"column": self.column, "kind": self.kind, "rows": self.rows, "valid": self.valid,
                "invalid": self.invalid, "masked": self.masked, "missing": self.missing,
                "percent": percentages(self.rows, self.valid, self.invalid, self.masked, self.missing),
                "reasons": dict(self.reasons), **({"valid_as": dict(self.valid_as)} if self.valid_as else {}),
                "lost_leading_zeros": self.lost_zeros,
                "number_as_text": self.number_as_text, "pad_zeros": self.pad_zeros,
                "top_invalid": [{"text": text, "rows": rows} for text, rows in top]}
