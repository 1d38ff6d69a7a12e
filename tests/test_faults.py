import importlib.util
import re
import signal

import pytest

import dakvolm


def report_pattern(message):
    return r"\nthread '[^']*' panicked at [\w/.]+\.cpp:\d+:\d+:\n" + re.escape(message) + r"\n"


def test_a_fault_becomes_native_panic_and_leaves_the_module_usable(probe, capfd):
    with pytest.raises(BaseException) as caught:
        probe.fault("boom")
    panic = type(caught.value)
    assert caught.value.args == ("boom",) and str(caught.value) == "boom"
    assert re.fullmatch(report_pattern("boom"), capfd.readouterr().err)
    assert not issubclass(panic, Exception)
    assert panic.__bases__ == (BaseException,)
    assert (panic.__module__, panic.__name__) == ("native_runtime", "NativePanic")
    assert panic.__doc__.startswith("\n") and panic.__doc__.endswith("\n") and "\n\n" in panic.__doc__.strip()
    with pytest.raises(panic):
        probe.fault("again")
    assert probe.noop("x") is True and dakvolm.validate_cpf_vorn("123.456.789-09") is True


def test_native_panic_is_not_caught_as_an_exception(probe):
    with pytest.raises(BaseException) as caught:
        try:
            probe.fault("boom")
        except Exception:
            pytest.fail("caught as an Exception")
    assert type(caught.value).__name__ == "NativePanic"


def test_a_foreign_exception_is_contained_with_a_generic_message(probe, capfd):
    with pytest.raises(BaseException, match="^the module's compiled code panicked$") as caught:
        probe.foreign_exception()
    assert type(caught.value).__name__ == "NativePanic"
    assert "panicked at" in capfd.readouterr().err


def test_a_null_result_reports_the_pending_error_then_faults(probe, monkeypatch, capfd):
    hooked = []
    monkeypatch.setattr("sys.unraisablehook", hooked.append)
    with pytest.raises(BaseException, match="^PyObject pointer is null$"):
        probe.null_result()
    assert [(type(h.exc_value), h.object) for h in hooked] == [(MemoryError, None)]
    assert re.fullmatch(report_pattern("PyObject pointer is null"), capfd.readouterr().err)


def test_fetching_with_nothing_pending_gives_system_error(probe):
    with pytest.raises(SystemError, match="^attempted to fetch exception but none was set$"):
        probe.fetch_nothing()


@pytest.mark.parametrize("run, error, message", [
    (lambda probe: probe.exec_step(5), TypeError, "'int' object is not an instance of 'module'"),
    (lambda probe: probe.exec_step(None), TypeError, "'None' is not an instance of 'module'"),
    (lambda probe: probe.exec_step_without_module(), SystemError, "attempted to fetch exception but none was set"),
], ids=["an int", "None", "no module at all"])
def test_the_execution_step_refuses_what_is_not_a_module(probe, run, error, message):
    with pytest.raises(error) as caught:
        run(probe)
    assert str(caught.value) == message


def test_a_fault_in_an_execution_step_fails_that_import_only(probe, capfd):
    spec = importlib.util.spec_from_file_location("_dakvolm_exec_fault", probe.__file__)
    runs = []
    for _ in range(2):
        with pytest.raises(BaseException, match=r"^exec step run \d+$") as caught:
            spec.loader.exec_module(importlib.util.module_from_spec(spec))
        assert type(caught.value).__name__ == "NativePanic"
        runs.append(int(str(caught.value).rsplit(" ", 1)[1]))
    assert runs[1] == runs[0] + 1
    assert capfd.readouterr().err.count("panicked at") == 2


@pytest.mark.usefixtures("probe")
def test_a_fault_while_raising_ends_the_process(run_python):
    code, out, err = run_python("""
        import _dakvolm_probe
        _dakvolm_probe.fault_while_raising()
        print("returned")
    """)
    # The message cannot be decoded: the decoding error goes to the
    # unraisable hook, then come the two reports.
    assert code == -signal.SIGABRT and out == ""
    unraisable, reports = err.split("\n\nthread ", 1)
    assert "UnicodeDecodeError" in unraisable
    assert re.fullmatch(report_pattern("PyObject pointer is null") + report_pattern("uncaught panic at ffi boundary"),
                        "\nthread " + reports)


@pytest.mark.usefixtures("probe")
def test_own_allocation_failure_ends_the_process_without_memory_error(run_python):
    code, out, err = run_python("""
        import _dakvolm_probe
        try:
            _dakvolm_probe.allocate(2**62)
        except BaseException as e:
            print(type(e).__name__)
    """)
    assert code == -signal.SIGABRT and out == ""
    # Under AddressSanitizer its own warning comes first.
    assert err.endswith(f"memory allocation of {2**62} bytes failed\n") and "Error" not in err
