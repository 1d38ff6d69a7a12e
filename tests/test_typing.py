import subprocess
import sys
import textwrap

import pytest

CORRECT = textwrap.dedent("""
    from dakvolm import validate_cnpj_vorn, validate_cpf_vorn
    import dakvolm

    answers: list[bool] = [validate_cpf_vorn("123.456.789-09"), validate_cnpj_vorn(cnpj="12.ABC.345/01DE-35")]
    names: list[str] = dakvolm.__all__
""")
WRONG = CORRECT + "wrong: bool = validate_cpf_vorn(123)\n"


CHECKERS = [
    pytest.param([sys.executable, "-m", "mypy", "--strict", "--python-executable", sys.executable], "mypy",
                 id="mypy --strict"),
    pytest.param([sys.executable, "-m", "basedpyright", "--pythonpath", sys.executable], "basedpyright",
                 id="basedpyright"),
]


@pytest.mark.parametrize("command, module", CHECKERS)
def test_type_checkers_find_the_signatures(tmp_path, command, module):
    pytest.importorskip(module)
    results = {}
    for name, source in (("correct", CORRECT), ("wrong", WRONG)):
        user = tmp_path / f"{name}.py"
        user.write_text(source)
        results[name] = subprocess.run([*command, str(user)], capture_output=True, text=True, cwd=tmp_path)
    assert results["correct"].returncode == 0, results["correct"].stdout
    assert results["wrong"].returncode != 0
    assert "wrong.py:7" in results["wrong"].stdout and '"str"' in results["wrong"].stdout


def test_the_stubs_match_the_built_module(run_python):
    pytest.importorskip("mypy")
    code, out, err = run_python("""
        import sys
        from mypy.stubtest import main
        sys.argv[1:] = ["dakvolm"]
        sys.exit(main())
    """, timeout=300)
    assert code == 0, out + err
