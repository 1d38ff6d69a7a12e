"""Memory and references a call gains when repeated: the leak tests' measure,
and the calls they repeat."""

import gc
import sys

ROUNDS, CALLS = 4, 5_000


def growth(call, argument):
    """Memory blocks and references to `argument` gained over ROUNDS * CALLS
    calls, after a warm-up round."""
    for _ in range(CALLS):
        call()
    gc.collect()
    blocks, references = sys.getallocatedblocks(), sys.getrefcount(argument)
    for _ in range(ROUNDS * CALLS):
        call()
    gc.collect()
    return sys.getallocatedblocks() - blocks, sys.getrefcount(argument) - references


def raising(function, *args, **kwargs):
    def call():
        try:
            function(*args, **kwargs)
        except BaseException:
            pass
    return call


# A text the interpreter refuses to encode.
SURROGATE = "123\ud800"


def assert_no_growth(call, argument):
    blocks, references = growth(call, argument)
    assert references == 0
    # A leak on the path costs at least a block a call; the interpreter's
    # own caches may settle by a few hundred.
    assert blocks < CALLS // 10, f"{blocks} blocks over {ROUNDS * CALLS} calls"
