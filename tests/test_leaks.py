import gc
import importlib.util
import sys

import pytest

from dakvolm import validate_cnpj_vorn, validate_cpf_vorn

pytestmark = pytest.mark.skipif(sys.getallocatedblocks() == 0, reason="the malloc allocator counts no blocks")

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


class Sub(str):
    pass


TEXT = "123.456.789-09"
OBJECT = object()
SURROGATE = "123\ud800"
SUBCLASSED = Sub("12.ABC.345/01DE-35")


SPEC = importlib.util.find_spec("dakvolm")


def execute_step():
    SPEC.loader.exec_module(SPEC.loader.create_module(SPEC))


CASES = {
    "valid": (lambda: validate_cpf_vorn(TEXT), TEXT),
    "invalid": (lambda: validate_cnpj_vorn(TEXT), TEXT),
    "by keyword": (lambda: validate_cpf_vorn(cpf=TEXT), TEXT),
    "a str subclass": (lambda: validate_cnpj_vorn(SUBCLASSED), SUBCLASSED),
    "no argument": (raising(validate_cpf_vorn), TEXT),
    "too many": (raising(validate_cpf_vorn, TEXT, TEXT), TEXT),
    "unexpected keyword": (raising(validate_cpf_vorn, foo=TEXT), TEXT),
    "multiple values": (raising(validate_cnpj_vorn, TEXT, cnpj=TEXT), TEXT),
    "surrogate keyword": (raising(validate_cpf_vorn, **{"\udc80": TEXT}), TEXT),
    "wrong type": (raising(validate_cpf_vorn, OBJECT), OBJECT),
    "None": (raising(validate_cnpj_vorn, None), None),
    "lone surrogate": (raising(validate_cpf_vorn, SURROGATE), SURROGATE),
    "the execution step": (execute_step, TEXT),
}


def assert_no_growth(call, argument):
    blocks, references = growth(call, argument)
    assert references == 0
    # A leak on the path costs at least a block a call; the interpreter's
    # own caches may settle by a few hundred.
    assert blocks < CALLS // 10, f"{blocks} blocks over {ROUNDS * CALLS} calls"


@pytest.mark.parametrize("case", CASES)
def test_no_path_leaks(case):
    assert_no_growth(*CASES[case])


def test_a_fault_leaks_nothing(probe):
    assert_no_growth(raising(probe.fault, TEXT), TEXT)


def test_the_check_sees_a_deliberate_leak(probe):
    blocks, references = growth(lambda: probe.leak(OBJECT), OBJECT)
    assert references == ROUNDS * CALLS
    assert blocks >= ROUNDS * CALLS

