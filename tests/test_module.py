import importlib
import importlib.util
import inspect
import pathlib
import shutil
import subprocess
import sys
import types

import pytest

import dakvolm

NAMES = ["validate_cnpj_vorn", "validate_cpf_vorn"]


def test_module_attributes():
    assert dakvolm.__all__ == NAMES
    assert dakvolm.__doc__ == ""
    assert all(type(getattr(dakvolm, name)).__name__ == "builtin_function_or_method" for name in NAMES)
    assert not hasattr(dakvolm, "NativePanic")


@pytest.mark.parametrize("name, parameter", [("validate_cpf_vorn", "cpf"), ("validate_cnpj_vorn", "cnpj")])
def test_function_attributes(name, parameter):
    function = getattr(dakvolm, name)
    assert function.__text_signature__ == f"({parameter})"
    assert list(inspect.signature(function).parameters.values()) == [
        inspect.Parameter(parameter, inspect.Parameter.POSITIONAL_OR_KEYWORD)]
    assert function.__doc__ is None
    assert function.__name__ == function.__qualname__ == name
    assert function.__module__ == dakvolm.__name__
    assert function.__self__ is None


def test_star_import_binds_exactly_the_two_functions():
    namespace = {}
    exec("from dakvolm import *", namespace)
    assert sorted(k for k in namespace if k != "__builtins__") == NAMES


def test_reload_runs_nothing_again():
    functions = [getattr(dakvolm, n) for n in NAMES]
    importlib.reload(dakvolm)
    assert dakvolm.__all__ == NAMES
    assert [getattr(dakvolm, n) for n in NAMES] == functions


def test_a_fresh_import_builds_a_new_module(monkeypatch):
    old = dakvolm
    monkeypatch.delitem(sys.modules, "dakvolm")
    new = importlib.import_module("dakvolm")
    assert new is not old and new.__all__ is not old.__all__
    assert new.validate_cpf_vorn is not old.validate_cpf_vorn
    assert old.validate_cpf_vorn("123.456.789-09") is new.validate_cpf_vorn("123.456.789-09") is True


def test_the_functions_name_a_module_inside_a_package(tmp_path, run_python):
    package = tmp_path / "pkg"
    package.mkdir()
    (package / "__init__.py").write_text("")
    library = pathlib.Path(dakvolm.__file__)
    shutil.copy(library, package / library.name)
    script = "import pkg.dakvolm as m; print(m.__name__, m.validate_cpf_vorn.__module__)"
    code, out, err = run_python(script, cwd=tmp_path)
    assert (code, out.split()) == (0, ["pkg.dakvolm", "pkg.dakvolm"]), err


@pytest.fixture
def prepared():
    """A new module object from the extension, before its execution step."""
    spec = importlib.util.find_spec("dakvolm")
    module = spec.loader.create_module(spec)
    return module, lambda: spec.loader.exec_module(module)


def test_the_step_appends_to_an_existing_list(prepared):
    module, execute = prepared
    module.__all__ = ["validate_cpf_vorn"]
    execute()
    assert module.__all__ == ["validate_cpf_vorn", *NAMES]


def test_the_step_refuses_an_all_that_is_not_a_list(prepared):
    module, execute = prepared
    module.__all__ = tuple(NAMES)
    with pytest.raises(TypeError, match=r"^'tuple' object is not an instance of 'list'$"):
        execute()


@pytest.mark.parametrize("error, list_made", [(LookupError, False), (type("Missing", (AttributeError,), {}), True)])
def test_the_step_reads_all_through_module_getattr(prepared, error, list_made):
    module, execute = prepared

    def __getattr__(name):
        raise error(name)

    module.__getattr__ = __getattr__
    if list_made:
        execute()
        assert module.__all__ == NAMES
    else:
        with pytest.raises(error, match="^__all__$"):
            execute()


@pytest.mark.parametrize("refused, all_after", [
    ("__all__", None),
    # nothing is rolled back: the CNPJ function and both names stay
    ("validate_cpf_vorn", NAMES),
])
def test_the_step_passes_on_a_refused_setattr(prepared, refused, all_after):
    module, execute = prepared

    class Refusing(types.ModuleType):
        def __setattr__(self, name, value):
            if name == refused:
                raise PermissionError(name)
            super().__setattr__(name, value)

    module.__class__ = Refusing
    with pytest.raises(PermissionError, match=f"^{refused}$"):
        execute()
    assert getattr(module, "__all__", None) == all_after
    assert hasattr(module, "validate_cnpj_vorn") is (all_after is not None)


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads the ELF dynamic symbol table")
def test_the_library_exports_only_its_init_function():
    symbols = subprocess.run(["nm", "-D", "--defined-only", dakvolm.__file__], capture_output=True, text=True,
                             check=True).stdout.split()
    assert [s for s in symbols[2::3]] == ["PyInit_dakvolm"]
