"""The benchmarks, each a module run from the project's root as
`python -m bench.<name>` (bench/run.sh runs them all), over one harness
(harness.py) and the rows of testbed/."""
