import os
import re
import textwrap
import signal

import pytest

pytest.importorskip("_testcapi")

# Runs `action` with interpreter allocations failing from the `first`-th on
# (only that one with `single`), and prints the outcome's type and message.
HARNESS = """
import importlib.util, sys, _testcapi, dakvolm
sys.unraisablehook = lambda u: print("unraisable", type(u.exc_value).__name__, u.object)
spec = importlib.util.find_spec("dakvolm")
module = spec.loader.create_module(spec)
fail, restore, execute = _testcapi.set_nomemory, _testcapi.remove_mem_hooks, spec.loader.exec_module
cpf, cnpj = dakvolm.validate_cpf_vorn, dakvolm.validate_cnpj_vorn
try:
    fail({first}, {stop})
    result = {action}
    restore()
    print("result", "|", result)
except BaseException as e:
    restore()
    print(type(e).__name__, "|", e)
"""


@pytest.fixture
def run(run_python):
    """Runs `action` under HARNESS with allocations failing from the
    `first`-th on (only that one with `single`)."""
    return lambda action, first, single: run_python(
        HARNESS.format(action=action, first=first, stop=f"{first} + 1" if single else 0))


def test_out_of_memory_while_building_the_note_is_a_fault(run):
    # The first allocation of a failing call is the note's str.
    code, out, err = run("cpf(1)", 0, single=True)
    assert (code, out) == (0, "unraisable MemoryError None\nNativePanic | PyObject pointer is null\n")
    assert re.fullmatch(r"\nthread '[^']*' panicked at [\w/.]+:\d+:\d+:\nPyObject pointer is null\n", err)


ACTIONS = {
    # action: the outcomes (exception type, or "result") it may end in
    "cpf('123.456.789-09')": {"result"},
    "cnpj(cnpj='12.ABC.345/01DE-35')": {"result"},
    "cpf(1)": {"TypeError", "MemoryError", "NativePanic"},
    "cnpj('\\ud800')": {"UnicodeEncodeError", "MemoryError", "NativePanic"},
    "cpf(foo=1)": {"TypeError", "MemoryError", "NativePanic"},
    "execute(module)": {"result", "MemoryError", "NativePanic"},
}


@pytest.mark.parametrize("single", [True, False], ids=["one allocation fails", "every allocation fails"])
@pytest.mark.parametrize("action", ACTIONS)
def test_every_failed_allocation_ends_in_a_documented_way(run, action, single):
    # A result, the expected exception (perhaps without its note), the
    # interpreter's own MemoryError, NativePanic, or the documented abort
    # when raising itself runs out of memory: never a crash or a hang.
    seen = set()
    for first in range(40):
        code, out, err = run(action, first, single)
        if code == -signal.SIGABRT:
            assert "\nuncaught panic at ffi boundary\n" in err, err
            seen.add("abort")
            continue
        assert code == 0, err
        outcome = out.splitlines()[-1].split(" | ")[0]
        assert outcome in ACTIONS[action], out
        seen.add(outcome)
    assert len(seen) > 1 or ACTIONS[action] == {"result"}, seen


def test_the_last_resort_memory_error_carries_the_note_once(run_python):
    # With every spare MemoryError held, the interpreter hands out one and
    # the same instance for each failure.
    code, out, err = run_python("""
        import _testcapi, dakvolm
        held = [MemoryError() for _ in range(32)]
        seen = []
        for _ in range(3):
            text = "".join(["CPF nº ", "123.456.789-09"])  # not yet in UTF-8 form
            _testcapi.set_nomemory(0, 1)
            try:
                dakvolm.validate_cpf_vorn(text)
            except MemoryError as e:
                seen.append(e)
            finally:
                _testcapi.remove_mem_hooks()
        print(len(seen), len(set(map(id, seen))), seen[0].__notes__)
    """)
    assert (code, out) == (0, "3 1 [\"while processing 'cpf'\"]\n"), err


# dakvolm_columns: memory sized by the caller's column is the caller's
# MemoryError, never a NativePanic or the end of the process.
COLUMN_OUT_OF_MEMORY = {
    "the answers of a list": """
        import _testcapi
        column = [None] * 100_000
        _testcapi.set_nomemory(0)
        try:
            dakvolm_columns.validate_cpf_vorn(column)
        finally:
            _testcapi.remove_mem_hooks()
    """,
    "the chunks of a stream that never ends, under a limit on the address space": """
        import resource
        import _dakvolm_probe as probe
        class Endless:
            def __arrow_c_stream__(self, requested_schema=None):
                return probe.endless_stream()
        with open("/proc/self/statm") as statm:
            size = int(statm.read().split()[0]) * resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (size + 256 * 2**20, resource.RLIM_INFINITY))
        try:
            dakvolm_columns.validate_cpf_vorn(Endless())
        finally:
            resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
            print("unreleased", probe.endless_unreleased())
    """,
}


@pytest.mark.parametrize("action", COLUMN_OUT_OF_MEMORY.values(), ids=COLUMN_OUT_OF_MEMORY.keys())
def test_a_column_too_large_for_memory_is_a_memory_error(probe, run_python, action):
    if "RLIMIT_AS" in action and ("ASAN_OPTIONS" in os.environ or not os.path.exists("/proc/self/statm")):
        pytest.skip("a limit on the address space needs Linux, and ASan reserves more than any such limit")
    code, out, err = run_python("import dakvolm_columns\ntry:\n" + textwrap.indent(textwrap.dedent(action), "    ") +
                                "\nexcept BaseException as e:\n    print(type(e).__name__)\n")
    assert (code, err) == (0, "")
    assert out.splitlines()[-1] == "MemoryError" and "unreleased" not in out.replace("unreleased 0", "")
