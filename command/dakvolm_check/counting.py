"""The counts of one identifier column: its rows, valid, invalid by reason
and missing, and two findings (masked texts, lost leading zeros)."""

import numpy as np
import pyarrow as pa
import pyarrow.compute as pc

import dakvolm_columns
from dakvolm_check.source import InputError

# Each identifier of the table, by its name: its title and length, its
# check and its reasons.
TITLES = {name: title for name, title, _ in dakvolm_columns._identifiers}
LENGTHS = {name: length for name, _, length in dakvolm_columns._identifiers}
CHECKS = {name: getattr(dakvolm_columns, f"validate_{name}_vorn") for name in LENGTHS}
EXPLAIN = {name: getattr(dakvolm_columns, f"explain_{name}_vorn") for name in LENGTHS}
TEXT_TYPES = (pa.string(), pa.large_string(), pa.string_view())
# The reasons a row is invalid, in the order of their categories (0 is "valid").
INVALID_REASONS = dakvolm_columns.REASONS[1:]
LENGTH = dakvolm_columns.REASONS.index("length")


class Tally:
    """Rows, valid, invalid and missing for one identifier column, made of
    the columns `parts` joined, and the invalid by reason. An empty text is
    missing, as an empty CSV field is (which the CSV reader reads as missing
    already: `empty_is_text` for the other formats), and so is any of
    `markers`; a row with a part missing is missing. Two findings besides:
    masked texts (holding `*`, as transparency exports print them), and
    digits that lost their leading zeros (fewer than the identifier's, valid
    once padded with zeros on the left), which `pad_zeros` counts as valid."""

    def __init__(self, column, parts, kind, empty_is_text, markers, pad_zeros):
        self.column, self.parts, self.kind, self._empty_is_text = column, parts, kind, empty_is_text
        self._markers = pa.array(markers, pa.string()) if markers else None
        self.pad_zeros = pad_zeros
        self.rows = self.valid = self.missing = self.masked = self.lost_zeros = 0
        self.reasons = dict.fromkeys(INVALID_REASONS, 0)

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

    def _lost_zeros(self, values, codes):
        """The rows of `values` of digits alone, too short, whose reason is
        the length and which are valid once padded with zeros on the left."""
        short = pc.indices_nonzero(pc.equal(codes, LENGTH))
        texts = values.take(short)
        digits = pc.and_kleene(pc.match_substring_regex(texts, "^[0-9]+$"),
                               pc.less(pc.binary_length(texts), LENGTHS[self.kind]))
        padded = CHECKS[self.kind](pc.utf8_lpad(texts, LENGTHS[self.kind], "0"))
        return short.filter(pc.and_kleene(digits, padded))

    def add(self, batch: pa.RecordBatch, with_reasons: bool) -> tuple[pa.BooleanArray, pa.DictionaryArray | None]:
        """Counts the batch's values; gives where they are invalid (True),
        valid (False) or missing (null), and with `with_reasons` each row's
        reason. Each step past the reasons runs only for a batch that needs
        it: a compute call costs as much as thousands of rows."""
        values = self.values_of(batch)
        reasons = EXPLAIN[self.kind](values)
        codes = reasons.indices
        if self._empty_is_text:
            codes = pc.if_else(pc.binary_length(values).cast(pa.bool_()), codes, pa.scalar(None, codes.type))
        found = {entry["values"]: entry["counts"] for entry in pc.value_counts(codes).to_pylist()}
        if found.get(LENGTH):
            lost = self._lost_zeros(values, codes)
            self.lost_zeros += len(lost)
            if self.pad_zeros and len(lost):
                padded = np.zeros(len(codes), dtype=bool)
                padded[lost.to_numpy()] = True
                codes = pc.replace_with_mask(codes, pa.array(padded), pa.array(np.zeros(len(lost), np.int8)))
                found[LENGTH] -= len(lost)
                found[0] = found.get(0, 0) + len(lost)
        self.rows += len(codes)
        self.missing += codes.null_count
        self.valid += found.get(0, 0)
        for code, count in found.items():
            if code:
                self.reasons[dakvolm_columns.REASONS[code]] += count
        # A reason's index is 0 for valid: as booleans, true for invalid.
        invalid = codes.cast(pa.bool_())
        if len(codes) - codes.null_count - found.get(0, 0):
            self.masked += pc.and_kleene(pc.match_substring(values, "*"), invalid).true_count
        return invalid, pa.DictionaryArray.from_arrays(codes, reasons.dictionary) if with_reasons else None

    @property
    def invalid(self):
        return self.rows - self.valid - self.missing

    def as_dict(self):
        share = (lambda n: round(100 * n / self.rows, 2)) if self.rows else (lambda n: 0.0)
        return {"column": self.column, "kind": self.kind, "rows": self.rows, "valid": self.valid,
                "invalid": self.invalid, "missing": self.missing,
                "percent": {"valid": share(self.valid), "invalid": share(self.invalid),
                            "missing": share(self.missing)},
                "reasons": dict(self.reasons), "masked": self.masked, "lost_leading_zeros": self.lost_zeros,
                "pad_zeros": self.pad_zeros}
