import random
import textwrap

import pytest

from testbed import reference

support = pytest.importorskip("test.support")


def test_native_threads_running_the_checks_at_once_agree_with_a_serial_run(probe):
    # Without the interpreter lock, so that state shared between calls of a
    # check would show as differing answers.
    rng = random.Random(3)
    texts = [reference.complete_cpf("".join(rng.choices("0123456789", k=9))) for _ in range(200)]
    texts += [t[:-1] + "0" for t in texts] + ["12.ABC.345/01DE-35", "12.abc.345/01de-36"] * 50
    texts += ["-" * n + t for n, t in zip(range(0, 600, 3), texts)]
    assert probe.check_in_threads(texts, 16) == 0


@pytest.mark.usefixtures("probe")
def test_threads_raising_the_first_panic_at_once_share_one_type(run_python):
    # A fresh process, so that the type does not exist yet when they race.
    code, out, err = run_python("""
        import sys, threading, _dakvolm_probe
        sys.setswitchinterval(1e-6)
        barrier, seen = threading.Barrier(32), []
        def work():
            barrier.wait()
            try:
                _dakvolm_probe.fault("race")
            except BaseException as e:
                seen.append(type(e))
        threads = [threading.Thread(target=work) for _ in range(32)]
        for t in threads: t.start()
        for t in threads: t.join()
        print(len(seen), len(set(map(id, seen))), seen[0].__name__)
    """)
    assert out.split() == ["32", "1", "NativePanic"], err


def run_in_subinterpreter(tmp_path, **config):
    out = tmp_path / "out"
    code = textwrap.dedent(f"""
        try:
            import dakvolm
            result = repr((dakvolm.validate_cpf_vorn("123.456.789-09"), dakvolm.validate_cnpj_vorn(cnpj="x")))
        except BaseException as e:
            result = f"{{type(e).__name__}}: {{e}}"
        open({str(out)!r}, "w").write(result)
    """)
    if config:
        status = support.run_in_subinterp_with_config(code, **config)
    else:
        status = support.run_in_subinterp(code)
    return status, out.read_text()


def test_a_legacy_subinterpreter_imports_and_calls(tmp_path):
    assert run_in_subinterpreter(tmp_path) == (0, "(True, False)")


def test_an_isolated_subinterpreter_refuses_the_import(tmp_path):
    status, result = run_in_subinterpreter(
        tmp_path, own_gil=True, use_main_obmalloc=False, allow_fork=True, allow_exec=True, allow_threads=True,
        allow_daemon_threads=True, check_multi_interp_extensions=True)
    assert (status, result) == (0, "ImportError: module dakvolm does not support loading in subinterpreters")
