"""What the tests and the benchmarks share: a plain reference model of the
checks (reference), the rows the tests meet and the columns the benchmarks
time (rows), and a PostgreSQL server of their own (postgres_server)."""
