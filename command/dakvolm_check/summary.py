"""The summary of a check, as text for a person or as JSON, by the name
of its renderer in RENDERERS."""

import json

from dakvolm_check.counting import BUCKETS


def column_lines(columns, indent="  "):
    width = max(len("column"), *(len(c["column"]) for c in columns))
    kind = max(len("kind"), *(len(c["kind"]) for c in columns))
    lines = [f"{indent}{'column':<{width}}  {'kind':<{kind}}  " + " ".join(f"{k:>20}" for k in BUCKETS)]
    for c in columns:
        counts = " ".join(f"{c[k]:>12,} {c['percent'][k]:5.1f} %" for k in BUCKETS)
        lines.append(f"{indent}{c['column']:<{width}}  {c['kind'].upper().replace('_', '-'):<{kind}}  {counts}")
        blank = f"{indent}{'':<{width}}  "
        if c.get("valid_as"):
            lines.append(blank + "valid: " + ", ".join(f"{reason} {n:,}" for reason, n in c["valid_as"].items()))
        if c["invalid"]:
            lines.append(blank + "invalid: " + ", ".join(f"{reason} {n:,}" for reason, n in c["reasons"].items()
                                                        if n))
        if c["top_invalid"]:
            lines.append(blank + "most frequent invalid: " +
                         ", ".join(f"{json.dumps(t['text'], ensure_ascii=False)} {t['rows']:,}"
                                   for t in c["top_invalid"]))
        findings = []
        if c["masked"]:
            findings.append(f"masked (holding *) {c['masked']:,}, neither valid nor invalid (--masked invalid "
                            "counts them invalid)")
        if c["lost_leading_zeros"]:
            findings.append(f"lost their leading zeros {c['lost_leading_zeros']:,}, counted valid (--pad-zeros)"
                            if c["pad_zeros"] else
                            f"lost their leading zeros {c['lost_leading_zeros']:,} (--pad-zeros counts them valid)")
        if c["number_as_text"]:
            findings.append(f"numbers written as text by a float (5681552977.0, 1.23E+10) {c['number_as_text']:,}")
        if findings:
            lines.append(blank + "; ".join(findings))
    return lines


def file_line(result):
    name = result["file"] if result.get("member") is None else f"{result['file']}:{result['member']}"
    read_as = "" if result["encoding"] in (None, "utf-8") else f" (read as {result['encoding']}: not UTF-8)"
    return (f"{name}: {result['rows']:,} rows{read_as}, in {result['seconds']:,.1f} s "
            f"({result['rows_per_second']:,} rows/s)")


def summary_text(result):
    if "files" in result:
        lines = [file_line(r) + "; " + ", ".join(
            f"{c['column']} " + " ".join(f"{k} {c[k]:,}" for k in BUCKETS if c[k] or k == "invalid")
            for c in r["columns"]) for r in result["files"]]
        if result["skipped"]:
            lines.append(f"passed over, of no format read here: {', '.join(result['skipped'])}")
        lines.append(f"{len(result['files'])} files: {result['rows']:,} rows, in {result['seconds']:,.1f} s "
                     f"({result['rows_per_second']:,} rows/s)")
    else:
        lines = [file_line(result)]
    lines += column_lines(result["columns"])
    for written, what in (("invalid_rows", "rows with an invalid identifier"), ("clean", "rows cleaned")):
        if result.get(written) is not None:
            out = result[written]["file"]
            lines.append(f"{result[written]['rows']:,} {what} written to "
                         f"{'standard output' if out == '-' else out}")
    return "\n".join(lines)


def as_json(result):
    return json.dumps(result, indent=2, ensure_ascii=False)


RENDERERS = {"text": summary_text, "json": as_json}
