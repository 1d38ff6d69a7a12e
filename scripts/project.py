"""Prints one fact of pyproject.toml, for the scripts, which keep none of
their own: `pythons`, the Python versions the package is for (its
classifiers), or `extras`, its optional dependencies' names."""
import pathlib
import sys
import tomllib

project = tomllib.loads((pathlib.Path(__file__).parent.parent / "pyproject.toml").read_text())["project"]
prefix = "Programming Language :: Python :: "
facts = {
    "pythons": [c.removeprefix(prefix) for c in project["classifiers"] if c.startswith(prefix) and "." in c],
    "extras": list(project["optional-dependencies"]),
}
print(" ".join(facts[sys.argv[1]]))
