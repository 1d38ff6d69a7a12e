import concurrent.futures
import pickle

import pytest

import dakvolm


def test_the_functions_pickle_by_reference():
    for function in (dakvolm.validate_cpf_vorn, dakvolm.validate_cnpj_vorn):
        assert pickle.loads(pickle.dumps(function)) is function


@pytest.mark.usefixtures("probe")
def test_process_pool_workers_validate_and_report_a_panic():
    texts = ["123.456.789-09", "12.ABC.345/01DE-35", "x"]
    with concurrent.futures.ProcessPoolExecutor(2) as pool:
        assert list(pool.map(dakvolm.validate_cpf_vorn, texts)) == [True, False, False]
        assert list(pool.map(dakvolm.validate_cnpj_vorn, texts)) == [False, True, False]
        # A NativePanic in a worker comes back to the caller instead of hanging
        # the pool; its type cannot be unpickled here, so it arrives as that failure.
        import _dakvolm_probe
        failed = pool.submit(_dakvolm_probe.fault, "in a worker").exception(timeout=60)
    assert type(failed).__name__ == "PicklingError" and "NativePanic" in str(failed)
