"""Writes the part of python/dakvolm_columns-stubs/__init__.pyi that comes from the
module's tables of identifiers and operations: __all__, and each function with
its overloads and its help. The rest of the file (the column protocols, the
answer types) is written by hand above the mark.

  python scripts/stubs.py          rewrites the file from the built module
  python scripts/stubs.py --check  exits 1 where the file differs from it"""

import inspect
import pathlib
import sys
import textwrap

import dakvolm_columns

STUBS = pathlib.Path(__file__).resolve().parent.parent / "python" / "dakvolm_columns-stubs" / "__init__.pyi"
MARK = "# Made by scripts/stubs.py from the module's tables: edit the tables, not what follows.\n"

# Each kind of answer's overloads: the container it takes, and what it gives back.
BOOLEANS = [
    ("_Pandas", "pandas.Series[bool]", ""),
    ("_Rows[str | None]", "list[bool | None]", ""),
    ("_Chunked", "pyarrow.ChunkedArray[pyarrow.BooleanScalar]", "  # type: ignore[overload-overlap]"),
    ("_Array", "pyarrow.BooleanArray", "  # type: ignore[overload-overlap]"),
    ("_Polars", "polars.Series", "  # type: ignore[overload-overlap]"),
    ("_Export", "BooleanColumn", ""),
    ("_NumpyText[_Shape]", "_NumpyAnswers[_Shape]", ""),
]


def labels(column):
    return [
        ("_Pandas", "pandas.Series[str]", ""),
        ("_Rows[str | None]", "list[str | None]", ""),
        ("_Chunked", "pyarrow.ChunkedArray[_PyarrowReason]", "  # type: ignore[overload-overlap]"),
        ("_Array", "_PyarrowReasons", "  # type: ignore[overload-overlap]"),
        ("_Polars", "polars.Series", "  # type: ignore[overload-overlap]"),
        ("_Export", column, ""),
        ("_NumpyText[_Shape]", "_NumpyReasons[_Shape]", ""),
    ]


TEXTS = [
    ("_Pandas", "pandas.Series[str]", ""),
    ("_Rows[str | None]", "list[str | None]", ""),
    ("_Chunked", "pyarrow.ChunkedArray[pyarrow.StringScalar]", "  # type: ignore[overload-overlap]"),
    ("_Array", "pyarrow.StringArray", "  # type: ignore[overload-overlap]"),
    ("_Polars", "polars.Series", "  # type: ignore[overload-overlap]"),
    ("_Export", "TextColumn", ""),
    ("_NumpyText[_Shape]", "_NumpyTexts[_Shape]", ""),
]

OVERLOADS = {
    "validate": BOOLEANS,
    "explain": labels("ReasonColumn"),
    "findings": labels("FindingColumn"),
    "normalize": TEXTS,
    "format": TEXTS,
    "mask": TEXTS,
}


def docstring(function):
    """The help of `function` as a stub's docstring, indented under its def."""
    return '    """' + textwrap.indent(inspect.getdoc(function), "    ")[4:] + '\n    """'


def made():
    functions = sorted(name for name in dakvolm_columns.__all__ if name.split("_", 1)[0] in OVERLOADS)
    lines = ["__all__ = ["] + [f'    "{name}",' for name in dakvolm_columns.__all__] + ["]", ""]
    lines += ["def load_duckdb_extension(connection: _DuckDBConnection) -> None:",
              docstring(dakvolm_columns.load_duckdb_extension)]
    for function in sorted(name for name in dakvolm_columns.__all__ if name.startswith("generate_")):
        letters = ", letters: bool = True" if "letters=" in inspect.getdoc(getattr(dakvolm_columns, function)) else ""
        lines += ["", f"def {function}(n: int, *, seed: int = 0{letters}) -> list[str]:",
                  docstring(getattr(dakvolm_columns, function))]
    for function in functions:
        verb = function.split("_", 1)[0]
        options = "" if verb == "findings" else ", *, pad_zeros: bool = False"
        lines.append("")
        for i, (takes, gives, ignore) in enumerate(OVERLOADS[verb]):
            lines.append("@overload")
            if i == 0:
                lines += [f"def {function}(column: {takes}{options}) -> {gives}:{ignore}",
                          docstring(getattr(dakvolm_columns, function))]
            else:
                lines.append(f"def {function}(column: {takes}{options}) -> {gives}: ...{ignore}")
    return "\n".join(lines) + "\n"


def main(argv):
    text = STUBS.read_text()
    if MARK not in text:
        sys.exit(f"{STUBS} has no line {MARK.strip()!r} to write below")
    wanted = text[:text.index(MARK) + len(MARK)] + "\n" + made()
    if "--check" in argv:
        if wanted != text:
            print(f"{STUBS} differs from the module's tables: run python scripts/stubs.py", file=sys.stderr)
            return 1
        return 0
    STUBS.write_text(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
