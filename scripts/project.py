"""Prints one fact of pyproject.toml, for the scripts, which keep none of
their own: `pythons`, the Python versions the package is for (its
classifiers), `extras`, its optional dependencies' names, or `build`, the
requirements of its build."""
import pathlib
import sys
import tomllib

pyproject = tomllib.loads((pathlib.Path(__file__).parent.parent / "pyproject.toml").read_text())
project = pyproject["project"]
prefix = "Programming Language :: Python :: "
facts = {
    "pythons": [c.removeprefix(prefix) for c in project["classifiers"] if c.startswith(prefix) and "." in c],
    "extras": list(project["optional-dependencies"]),
    "build": pyproject["build-system"]["requires"],
}
print(" ".join(facts[sys.argv[1]]))
