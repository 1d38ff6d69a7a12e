-- dakvolm's functions; loaded by CREATE EXTENSION dakvolm.
\echo Use "CREATE EXTENSION dakvolm" to load this file. \quit

-- The two checks answer for every text and raise nothing of their own:
-- leakproof, so that the planner may push them below a security barrier.
CREATE FUNCTION valid_cpf(text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'valid_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE FUNCTION valid_cnpj(text) RETURNS boolean
    AS 'MODULE_PATHNAME', 'valid_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

-- The first step a text fails: 'valid', 'length', 'repeated',
-- 'first check digit' or 'second check digit'.
CREATE FUNCTION explain_cpf(text) RETURNS text
    AS 'MODULE_PATHNAME', 'explain_cpf'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION explain_cnpj(text) RETURNS text
    AS 'MODULE_PATHNAME', 'explain_cnpj'
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION valid_cpf(text) IS 'whether the text holds a valid CPF';
COMMENT ON FUNCTION valid_cnpj(text) IS 'whether the text holds a valid CNPJ, numeric or alphanumeric';
COMMENT ON FUNCTION explain_cpf(text) IS 'the first step of the CPF check the text fails, or valid';
COMMENT ON FUNCTION explain_cnpj(text) IS 'the first step of the CNPJ check the text fails, or valid';
