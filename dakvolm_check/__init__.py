"""dakvolm-check: the CPF and CNPJ columns of a file checked from the command
line, a batch at a time, with dakvolm_columns."""
