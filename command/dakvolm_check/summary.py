"""The summary of a check, as text for a person or as JSON, by the name
of its renderer in RENDERERS."""

import json

def summary_text(result):
    read_as = "" if result["encoding"] in (None, "utf-8") else f" (read as {result['encoding']}: not UTF-8)"
    lines = [f"{result['file']}: {result['rows']:,} rows{read_as}, in {result['seconds']:,.1f} s "
             f"({result['rows_per_second']:,} rows/s)"]
    width = max(len("column"), *(len(c["column"]) for c in result["columns"]))
    kind = max(len("kind"), *(len(c["kind"]) for c in result["columns"]))
    lines.append(f"  {'column':<{width}}  {'kind':<{kind}}  {'valid':>20} {'invalid':>20} {'missing':>20}")
    for c in result["columns"]:
        counts = " ".join(f"{c[k]:>12,} {c['percent'][k]:5.1f} %" for k in ("valid", "invalid", "missing"))
        lines.append(f"  {c['column']:<{width}}  {c['kind'].upper():<{kind}}  {counts}")
        if c["invalid"]:
            lines.append(f"  {'':<{width}}  invalid: " + ", ".join(f"{reason} {n:,}" for reason, n in
                                                                   c["reasons"].items() if n))
        findings = []
        if c["masked"]:
            findings.append(f"masked (holding *) {c['masked']:,}")
        if c["lost_leading_zeros"]:
            findings.append(f"lost their leading zeros {c['lost_leading_zeros']:,}, counted valid (--pad-zeros)"
                            if c["pad_zeros"] else
                            f"lost their leading zeros {c['lost_leading_zeros']:,} (--pad-zeros counts them valid)")
        if findings:
            lines.append(f"  {'':<{width}}  " + "; ".join(findings))
    if result["invalid_rows"] is not None:
        written = result["invalid_rows"]["file"]
        lines.append(f"{result['invalid_rows']['rows']:,} rows with an invalid identifier written to "
                     f"{'standard output' if written == '-' else written}")
    return "\n".join(lines)


def as_json(result):
    return json.dumps(result, indent=2)


RENDERERS = {"text": summary_text, "json": as_json}
