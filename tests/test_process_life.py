"""What ordinary processes do around the module: end with daemon threads
inside a call, fork while another thread raises the first panic, and run
interpreters that do not share the main one's memory."""
import os
import textwrap

import pytest

support = pytest.importorskip("test.support")

# Each one leaves a daemon thread looping through a call that gives up the
# interpreter lock inside the module, while the main thread exits; the
# interpreter then ends that thread by unwinding its stack.
SHUTDOWNS = {
    "a keyword whose str() sleeps": """
        class Name(str):
            def __str__(self):
                time.sleep(0.001)
                return "x"
    """,
    "a keyword whose str() fails, with an unraisable hook that sleeps": """
        class Name(str):
            def __str__(self):
                raise ValueError
        sys.unraisablehook = lambda unraisable: time.sleep(0.001)
    """,
    "a keyword whose str() gives a text that sleeps when freed": """
        class Slow(str):
            def __del__(self):
                time.sleep(0.001)
        class Name(str):
            def __str__(self):
                return Slow("x")
    """,
}


@pytest.mark.parametrize("setup", SHUTDOWNS.values(), ids=SHUTDOWNS.keys())
def test_the_process_exits_normally_with_a_daemon_thread_inside_a_call(run_python, setup):
    code = "import sys, threading, time, dakvolm\n" + textwrap.dedent(setup) + """
def loop():
    while True:
        try:
            dakvolm.validate_cpf_vorn(**{Name("x"): 1})
        except TypeError:
            pass
threading.Thread(target=loop, daemon=True).start()
time.sleep(0.05)
"""
    for _ in range(20):
        status, out, err = run_python(code)
        assert (status, err) == (0, "")


@pytest.mark.skipif(not hasattr(os, "fork"), reason="no fork")
def test_a_child_forked_while_threads_raise_the_first_panic_can_raise_it(probe, run_python):
    # Each trial is a fresh child, where the type does not exist yet; many
    # threads race to create it there while it forks a grandchild, which
    # then raises its own first panic.
    code, out, err = run_python("""
        import os, sys, threading, time
        import _dakvolm_probe as probe
        def fault():
            try:
                probe.fault("x")
            except BaseException:
                pass
        hung = 0
        for trial in range(200):
            pid = os.fork()
            if pid == 0:
                sys.setswitchinterval(1e-6)
                barrier = threading.Barrier(17)
                def racer():
                    barrier.wait()
                    fault()
                for _ in range(16):
                    threading.Thread(target=racer).start()
                barrier.wait()
                child = os.fork()
                if child == 0:
                    fault()
                    os._exit(0)
                deadline = time.monotonic() + 5
                while time.monotonic() < deadline:
                    if os.waitpid(child, os.WNOHANG)[0]:
                        os._exit(0)
                    time.sleep(0.001)
                os.kill(child, 9)
                os._exit(1)
            hung += os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]) != 0
        print("hung", hung)
    """, timeout=300)
    assert (code, out) == (0, "hung 0\n")


OWN_ALLOCATOR = dict(own_gil=False, use_main_obmalloc=False, allow_fork=True, allow_exec=True, allow_threads=True,
                     allow_daemon_threads=True, check_multi_interp_extensions=True)


IN_SUBINTERPRETER = """
import sys
for name in ("dakvolm", "_dakvolm_probe"):
    try:
        __import__(name)
        print(name, "imported")
        sys.modules[name].fault("in the subinterpreter")
    except BaseException as e:
        print(e)
"""


def test_an_interpreter_with_its_own_allocator_refuses_the_import(probe, run_python):
    code, out, err = run_python(f"""
        from test import support
        import _dakvolm_probe as probe
        assert support.run_in_subinterp_with_config({IN_SUBINTERPRETER!r}, **{OWN_ALLOCATOR!r}) == 0
        # The main interpreter's type is its own and stays usable.
        try:
            probe.fault("in main")
        except BaseException as e:
            type(e).__doc__ = "touched"
            print(type(e).__name__, type(e).__doc__)
    """)
    assert code == 0, err
    assert out.splitlines() == [
        "module dakvolm does not support loading in subinterpreters that do not share the main interpreter's allocator",
        "module _dakvolm_probe does not support loading in subinterpreters that do not share the main interpreter's "
        "allocator",
        "NativePanic touched",
    ]


# dakvolm_columns: a daemon thread scanning columns, or calling a producer
# written in Python, while the main thread exits with status 7. What the
# thread holds when the interpreter ends it is left, not released.
COLUMN_SHUTDOWNS = {
    "a pyarrow column scanned with the lock released": """
        import pyarrow as pa
        column = pa.array(["123.456.789-09", None, "12345678909"] * 300_000)
    """,
    "a producer whose release callback is Python": """
        column = kept(ArrayProducer(b"u", {"length": 1, "buffers": strings([b"123.456.789-09"])}))
    """,
    "a numpy <U20 array": """
        import numpy as np
        column = np.full(5_000_000, "123.456.789-09", dtype="<U20")
    """,
    "a numpy StringDType array": """
        import numpy as np
        column = np.full(5_000_000, "123.456.789-09", dtype=np.dtypes.StringDType())
    """,
    "a stream whose get_next is Python": """
        class Column:
            def __arrow_c_stream__(self, requested_schema=None):
                chunk = {"length": 1, "buffers": strings([b"123.456.789-09"])}
                return kept(StreamProducer(b"u", *[chunk] * 50)).__arrow_c_stream__()
        column = Column()
    """,
}


@pytest.mark.parametrize("name", COLUMN_SHUTDOWNS)
def test_the_process_exits_normally_with_a_daemon_thread_inside_a_column(run_python, name):
    setup = COLUMN_SHUTDOWNS[name]
    if "ASAN_OPTIONS" in os.environ and "Python" in name:
        pytest.skip("ASan's own bookkeeping fails (a CHECK in asan_thread.cpp) when a thread ends by "
                    "unwinding through a ctypes callback")
    if "ASAN_OPTIONS" in os.environ and "pyarrow" in name:
        # The interpreter ends the thread with pthread_exit, whose forced
        # unwinding skips the epilogues that clear instrumented frames'
        # redzones; ASan's own unpoisoning then trips on them, in its
        # sigaltstack interceptor, and fails a CHECK in asan_thread.cpp.
        pytest.skip("ASan's own bookkeeping fails (a CHECK in asan_thread.cpp) when pthread_exit unwinds a "
                    "thread through a scan's frames")
    pytest.importorskip("pyarrow")
    if "numpy" in name:
        pytest.importorskip("numpy")
    code = f"import sys, threading, time\nsys.path.insert(0, {os.path.dirname(__file__)!r})\n" + """
import ctypes
import dakvolm_columns
from arrow_structs import ArrayProducer, StreamProducer, strings
def kept(producer):
    # The test's producers hand over memory that their Python objects own,
    # and nothing else refers to them once exported: the interpreter's last
    # collection, as it exits, would free what the thread is still reading,
    # as no real producer lets happen before its release. A reference
    # never given back keeps them for the process's life.
    ctypes.pythonapi.Py_IncRef(ctypes.py_object(producer))
    return producer
""" + textwrap.dedent(setup) + """
def loop():
    while True:
        dakvolm_columns.validate_cpf_vorn(column)
threading.Thread(target=loop, daemon=True).start()
time.sleep(0.05)
sys.exit(7)
"""
    for _ in range(10):
        status, out, err = run_python(code)
        assert (status, err) == (7, "")


@pytest.mark.skipif(not hasattr(os, "fork"), reason="no fork")
def test_a_child_forked_during_a_stringdtype_scan_can_read_the_array(run_python):
    pytest.importorskip("numpy")
    status, out, err = run_python("""
        import os, threading, time, warnings
        import numpy as np
        import dakvolm_columns
        warnings.simplefilter("ignore", DeprecationWarning)  # fork with a thread running
        # Long strings, which live in the array's arena, behind its allocator.
        array = np.array(["123.456.789-09, and a tail past the inline bytes"] * 2_000_000,
                         dtype=np.dtypes.StringDType())
        done = False
        def loop():
            while not done:
                dakvolm_columns.validate_cpf_vorn(array)
        scanning = threading.Thread(target=loop)
        scanning.start()
        time.sleep(0.1)
        hung = 0
        for _ in range(40):
            pid = os.fork()
            if pid == 0:
                array[5]
                os._exit(0)
            deadline = time.monotonic() + 5
            while not os.waitpid(pid, os.WNOHANG)[0]:
                if time.monotonic() > deadline:
                    os.kill(pid, 9)
                    os.waitpid(pid, 0)
                    hung += 1
                    break
                time.sleep(0.001)
        done = True
        scanning.join()
        print("hung", hung)
    """, timeout=300)
    assert (status, out, err) == (0, "hung 0\n", "")


@pytest.mark.skipif(not hasattr(os, "fork"), reason="no fork")
def test_forks_from_several_threads_during_stringdtype_reason_scans_never_hang(run_python):
    # Several threads fork at once (the gate opens after the last), while
    # others explain and validate one StringDType array, whose reasons'
    # type numpy would copy from the input's by taking its allocator with
    # the interpreter lock that a fork holds. Each child reads the array.
    pytest.importorskip("numpy")
    status, out, err = run_python("""
        import os, threading, time, warnings
        import numpy as np
        import dakvolm_columns
        warnings.simplefilter("ignore", DeprecationWarning)  # fork with a thread running
        array = np.array(["123.456.789-09, and a tail past the inline bytes", "123.456.789-00"] * 50_000,
                         dtype=np.dtypes.StringDType(na_object=None))
        done = False
        def scan(call):
            while not done:
                call(array)
        scanners = [threading.Thread(target=scan, args=(call,)) for call in (
            dakvolm_columns.explain_cpf_vorn, dakvolm_columns.explain_cpf_vorn, dakvolm_columns.validate_cpf_vorn)]
        for thread in scanners:
            thread.start()
        failed = []
        def forks(count):
            for _ in range(count):
                pid = os.fork()
                if pid == 0:
                    reasons = dakvolm_columns.explain_cpf_vorn(array[:2])
                    os._exit(0 if reasons.tolist() == ["valid", "second check digit"] else 3)
                deadline = time.monotonic() + 10
                while not (ended := os.waitpid(pid, os.WNOHANG))[0]:
                    if time.monotonic() > deadline:
                        os.kill(pid, 9)
                        os.waitpid(pid, 0)
                        failed.append("hung")
                        break
                    time.sleep(0.0005)
                else:
                    if ended[1]:
                        failed.append(ended[1])
        forking = [threading.Thread(target=forks, args=(200,)) for _ in range(5)]
        for thread in forking:
            thread.start()
        for thread in forking:
            thread.join()
        done = True
        for thread in scanners:
            thread.join()
        print("forks 1000, failed", failed)
    """, timeout=240)
    assert (status, out, err) == (0, "forks 1000, failed []\n", "")


# Ctrl-C during a column: SIGALRM's handler raises in the main thread, as
# SIGINT's does, after 0.2 s of a call that would take seconds more.
INTERRUPTED = """
import signal, sys, time
sys.path.insert(0, {tests!r})
import dakvolm_columns
{setup}
class Interrupted(Exception):
    pass
def interrupt(signum, frame):
    raise Interrupted
signal.signal(signal.SIGALRM, interrupt)
# The handler itself runs only once the call lets it: time from the signal.
fired = time.monotonic() + 0.2
signal.setitimer(signal.ITIMER_REAL, 0.2)
try:
    dakvolm_columns.{function}(column)
    print("returned")
except Interrupted:
    print("interrupted", time.monotonic() - fired < 1.0)
{after}
"""


@pytest.mark.parametrize("setup, after", [
    # one array of 6 million views of one 64 KiB row: seconds of scanning
    # at any level
    pytest.param("""
import pyarrow as pa
from arrow_structs import view
row = b"-" * 65536 + b"123.456.789-09"
column = pa.Array.from_buffers(pa.string_view(), 6_000_000, [None, pa.py_buffer(view(row) * 6_000_000),
                                                              pa.py_buffer(row)])
""", "", id="within one long array"),
    pytest.param("""
import _dakvolm_probe as probe
class Endless:
    def __arrow_c_stream__(self, requested_schema=None):
        return probe.endless_stream()
column = Endless()
""", "print('unreleased', probe.endless_unreleased())", id="a stream that never ends"),
])
@pytest.mark.parametrize("function", ["validate_cpf_vorn", "explain_cpf_vorn"])
def test_an_interrupt_stops_a_column_within_a_second(probe, run_python, setup, after, function):
    pytest.importorskip("pyarrow")
    status, out, err = run_python(INTERRUPTED.format(tests=os.path.dirname(__file__), setup=setup, after=after,
                                                     function=function))
    assert (status, err) == (0, "")
    assert out.split("\n")[:2] == ["interrupted True", "unreleased 0" if after else ""]
