import importlib.util
import sys

import pytest

from dakvolm import validate_cnpj_vorn, validate_cpf_vorn
from growth import CALLS, ROUNDS, SURROGATE, assert_no_growth, growth, raising

pytestmark = pytest.mark.skipif(sys.getallocatedblocks() == 0, reason="the malloc allocator counts no blocks")


class Sub(str):
    pass


TEXT = "123.456.789-09"
OBJECT = object()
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


@pytest.mark.parametrize("case", CASES)
def test_no_path_leaks(case):
    assert_no_growth(*CASES[case])


def test_a_fault_leaks_nothing(probe):
    assert_no_growth(raising(probe.fault, TEXT), TEXT)


def test_the_check_sees_a_deliberate_leak(probe):
    blocks, references = growth(lambda: probe.leak(OBJECT), OBJECT)
    assert references == ROUNDS * CALLS
    assert blocks >= ROUNDS * CALLS

