"""Sample exports. `python -m bench.people FILE ROWS` writes people as an ERP
exports them: a semicolon-separated CSV of an id, a name, a formatted CPF
(one in ten wrong, one in twenty empty) and an alphanumeric CNPJ.
`python -m bench.people --registry FILE ROWS` writes establishments as the
company registry exports them: Latin-1, ';', every field quoted, no header,
the CNPJ in three columns (base, branch, check digits), a name, a partner's
bare CPF (some stored as numbers once, their leading zeros gone) and the
registry's marker for none."""

import random
import sys

from testbed import reference


def people(count, rng):
    """`count` rows of the sample, as one text."""
    lines = []
    for i in range(count):
        cpf = reference.complete_cpf("".join(rng.choices("0123456789", k=9)))
        cnpj = reference.complete_cnpj("".join(rng.choices("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", k=12)))
        draw = rng.random()
        if draw < 0.1:
            cpf = cpf[:10] + str((int(cpf[10]) + 1) % 10)
        text = "" if draw > 0.95 else f"{cpf[:3]}.{cpf[3:6]}.{cpf[6:9]}-{cpf[9:]}"
        lines.append(f"{i};Pessoa {i};{text};{cnpj[:2]}.{cnpj[2:5]}.{cnpj[5:8]}/{cnpj[8:12]}-{cnpj[12:]}\n")
    return "".join(lines)


def write(path, rows, distinct=1_000_000, seed=2026):
    """A CSV of `rows` rows: `distinct` of them (or all, if fewer), repeated."""
    block = people(min(rows, distinct), random.Random(seed))
    with open(path, "w") as file:
        file.write("id;nome;cpf;cnpj\n")
        for _ in range(rows // min(rows, distinct)):
            file.write(block)


def write_registry(path, rows, distinct=1_000_000, seed=2027):
    """`rows` establishments: `distinct` of them (or all, if fewer), repeated."""
    rng = random.Random(seed)
    lines = []
    for i in range(min(rows, distinct)):
        cnpj = reference.complete_cnpj("".join(rng.choices("0123456789", k=8)) + "0001")
        if rng.random() < 0.03:
            cnpj = cnpj[:13] + str((int(cnpj[13]) + 1) % 10)
        cpf = reference.complete_cpf("".join(rng.choices("0123456789", k=9)))
        draw = rng.random()
        if draw < 0.05:
            cpf = cpf.lstrip("0") or "0"
        elif draw < 0.08:
            cpf = cpf[:10] + str((int(cpf[10]) + 1) % 10)
        elif draw < 0.1:
            cpf = "#NULO#"
        fields = [cnpj[:8], cnpj[8:12], cnpj[12:], f"COMÉRCIO DE MATERIAIS SÃO JOÃO {i} LTDA", cpf]
        lines.append(";".join(f'"{f}"' for f in fields) + "\n")
    block = "".join(lines).encode("latin-1")
    with open(path, "wb") as file:
        for _ in range(rows // min(rows, distinct)):
            file.write(block)


if __name__ == "__main__":
    if sys.argv[1] == "--registry":
        write_registry(sys.argv[2], int(sys.argv[3]))
    else:
        write(sys.argv[1], int(sys.argv[2]))
